#pragma once
// The question whether to save changes, asked before the open project is
// closed or replaced.

#include <QString>

#include <functional>

// True when the caller may go on. Without changes (`modified` clear) nothing is
// asked. Otherwise `question` is asked with Yes, No and Cancel: Yes runs `save`
// (the Save command, which clears `modified` when it saved) and goes on only
// when `modified` is clear afterwards; No goes on; Cancel, or closing the box,
// stops. No leaves `modified` set: the project may stay open after all (a
// dialog cancelled, a file that fails to open), and its edits still count.
// The caller clears it when it really closes or replaces the project.
//
// Inside TfrmMain call it as ::ConfirmSaveChanges.
bool ConfirmSaveChanges(bool& modified, const std::function<void()>& save,
                        const QString& question = QStringLiteral("Do you want to save changes?"));
