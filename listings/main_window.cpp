#include "listings/main_window.h"

namespace vendelo {

FRMmain::FRMmain(AppState& state, UserInterface& ui, QWidget* parent) : QMainWindow(parent), state_(state), ui_(ui)
{
    setObjectName(QStringLiteral("FRMmain"));
    setWindowTitle(QStringLiteral("Vendelo"));
    resize(800, 600);
}

}  // namespace vendelo
