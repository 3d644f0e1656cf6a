#pragma once
// The reference panels of the line and curve imports: captioned pictures
// side by side.

#include <QString>

class QHBoxLayout;
class QLabel;
class QWidget;

// A caption above a picture; the picture label is named `name`.
QLabel* AddReferencePicture(QWidget* parent, QHBoxLayout* row, const char* name, const QString& caption);
