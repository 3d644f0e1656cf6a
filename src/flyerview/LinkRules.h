#pragma once
// Where an address that a page goes to is opened: one rule for a link, a
// form, a script and a redirect that take the window (or a frame) there, and
// for a link or a script that asks for a new window, which Flyerview does
// not have.
// - A page from the disk opens the files that its folder's rules allow
//   (LocalPage.h, as a page) in Flyerview's one window, a new window's too;
//   it opens no web address, in the window or elsewhere, and no file outside
//   those rules.
// - A web page's links lead where they lead in its window, and a new
//   window's web address goes to the desktop's web browser, the only program
//   that a page can have started.
// - A mail address (mailto:) goes to the desktop's mail program, from either
//   page, as the user clicks it; the window decides whether the user did.
// - The engine shows about:, data: and blob: addresses itself; any other
//   kind of address (a program's own scheme) the engine would hand to the
//   desktop, which would start whatever program takes it: such an address is
//   refused, as is each address but a web address, a file or a mail address
//   for a new window.
// The rules need no browser; the window hands them the engine's requests.

#include <QUrl>

#include "flyerview/LocalPage.h"

enum class TLinkWay {
  Window,             // Flyerview's window (or the frame) shows it
  Browser,            // the desktop's web browser opens it
  Mail,               // the desktop's mail program opens it, when the user clicked it
  WebAddressRefused,  // a web address that a page from the disk asked for
  FileRefused,        // a file that the folder's rules do not allow as a page
  AddressRefused,     // an address of another kind
};

// Where the address `url` that the page in `folder` asked for is opened: in
// place of the page (`newWindow` false), or in a new window.
TLinkWay LinkWay(const TLocalFolder& folder, const QUrl& url, bool newWindow);
