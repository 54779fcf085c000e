#pragma once

#include "core/app_state.h"
#include "core/user_interface.h"

#include <QMainWindow>

namespace vendelo {

// The program's one top-level window. Closing it ends the program.
class FRMmain : public QMainWindow {
    Q_OBJECT
public:
    FRMmain(AppState& state, UserInterface& ui, QWidget* parent = nullptr);

private:
    AppState& state_;
    UserInterface& ui_;
};

}  // namespace vendelo
