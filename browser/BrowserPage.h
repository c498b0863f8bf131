#pragma once

#include <QWidget>

class TfrmMain;

// A page of the browser window. The window attaches each page once its own controls exist.
class BrowserPage : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void attach(TfrmMain &main) { m_main = &main; }

protected:
    TfrmMain &main() const { return *m_main; }

private:
    TfrmMain *m_main = nullptr;
};
