#pragma once

#include <QWidget>

// The main window "Tockly2011": a fixed 640 x 388 client without a maximise button.
class TMainForm final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TMainForm)

public:
    explicit TMainForm(QWidget *parent = nullptr);
};
