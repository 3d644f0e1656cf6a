/*
 * Keeps the addresses it is sent to and answers Url() and IsLoaded() from that list alone.
 */
#include "support/FakePreviewBrowser.h"

void FakePreviewBrowser::Navigate(const QUrl& url) { navigations.append(url); }

void FakePreviewBrowser::Refresh() { ++refreshes; }

QUrl FakePreviewBrowser::Url() const { return navigations.isEmpty() ? QUrl() : navigations.last(); }

bool FakePreviewBrowser::IsLoaded() const { return !navigations.isEmpty(); }
