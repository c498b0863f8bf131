#pragma once

#include <QWebEngineUrlRequestInterceptor>

// Refuses, for every page of the profile, each request ContentAccess does not allow; script,
// markup and links alike go through here.
class ContentRequestInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
};
