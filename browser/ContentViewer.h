#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

// What shows a content page: asked only to navigate to a local file path.
class ContentBackend
{
public:
    virtual ~ContentBackend() = default;
    virtual void navigate(const QString &path) = 0;
    virtual QWidget *widget() = 0;
};

// An embedded viewer of content pages. Its backend (the web engine) is created on the first
// navigation, so nothing pays for the engine until a page is really shown.
class ContentViewer : public QWidget
{
    Q_OBJECT
public:
    using BackendFactory = std::function<std::unique_ptr<ContentBackend>(QWidget *parent)>;

    explicit ContentViewer(QWidget *parent = nullptr);
    ~ContentViewer() override;

    void navigate(const QString &path);
    // The path last asked for, as it was given.
    QString requestedPath() const { return m_requested; }
    ContentBackend *backend() const { return m_backend.get(); }

    // Replaces how backends are made, for every viewer created afterwards (tests record here).
    static void setBackendFactory(BackendFactory factory);

private:
    std::unique_ptr<ContentBackend> m_backend;
    QString m_requested;
};
