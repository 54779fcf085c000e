#pragma once

#include "listings/submission_run.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace vendelo {

// FRMstatus: the progress window of a submission run, with its Stop button. It keeps coming
// back to the front while the run goes on, unless a modal window such as the password prompt
// is up.
class FRMstatus : public QWidget, public SubmissionProgress {
    Q_OBJECT
public:
    explicit FRMstatus(QWidget* parent = nullptr);

    void start() override;
    void setAction(const QString& text) override;
    void setTitle(const QString& title) override;
    bool stopRequested() const override { return stopSubmitting; }
    void finish() override;

    QLabel* lblCaption1;
    QLabel* Label1;
    QLabel* lblCaption2;
    QPushButton* cmdCancel;
    bool stopSubmitting = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool finishing_ = false;
};

}  // namespace vendelo
