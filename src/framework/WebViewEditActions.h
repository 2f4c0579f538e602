#pragma once

class QWebEngineView;

// A web view's own answers to the Edit menu: copy, cut, paste and select-all
// act on the page; Delete (EditClear) handles nothing and declines.
class WebViewEditActions
{
public:
    static void Register(QWebEngineView *view);
};
