#pragma once

#include "categories/category_refresh.h"

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QListWidget;

namespace vendelo {

// frmCategoryUpdate: the list of changes a category refresh makes, one line each in the order
// they are made. While a run goes on the main window is hidden and this window refuses to
// close; once the run is done, closing it shows the main window again.
class frmCategoryUpdate : public QWidget, public categories::CategoryChangesWindow {
    Q_OBJECT
public:
    explicit frmCategoryUpdate(QWidget* mainWindow);

    void begin(const QString& caption) override;
    void addLine(const QString& line) override;
    void abandon() override;
    void done() override;

    // Clears the finished flag and shows the hourglass over the window.
    void start();
    bool finished() const { return finished_; }

    QLabel* Label1;
    QListWidget* lstUpdates;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* mainWindow_;
    bool finished_ = true;
    bool placed_ = false;
    void showPendingLines();

    static constexpr qint64 kShowInterval = 40;  // milliseconds
    QStringList pendingLines_;
    QElapsedTimer lastShown_;
};

}  // namespace vendelo
