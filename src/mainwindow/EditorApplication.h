#pragma once
// What the editor sets on its application object before its first window:
// its name and title, the desktop entry it belongs to and its icon.

#include <QIcon>

// The program's icon, the desktop entry's picture, from the program's resources.
QIcon ProgramIcon();

// Called once the application object exists. Every window then shows the
// program's icon, and the window system sees the application's name as the
// windows' class (StartupWMClass in the desktop entry) and its desktop entry
// as the application's id.
//
// The application's title goes on the application object, as a language file
// sets it, not into Qt's display name: Qt appends a display name to every
// window's title ("Confirm — Olvanta - Cartoloom"), while each window here
// shows its own caption.
void SetUpEditorApplication();
