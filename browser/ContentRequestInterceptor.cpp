/*
 * Blocks a request whose address ContentAccess refuses and leaves the others untouched.
 */
#include "browser/ContentRequestInterceptor.h"

#include "browser/ContentAccess.h"

void ContentRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!ContentAccess::allows(info.requestUrl()))
        info.block(true);
}
