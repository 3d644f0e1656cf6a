# Precompiled headers: most of a translation unit's compile time here goes into
# the Qt, standard and test headers, so each target precompiles the ones its
# files use most. Every target gets its own copy (flags differ between them).

set(OLVANTA_PCH_CORE
  <algorithm> <array> <functional> <memory> <optional> <vector>
  <QByteArray> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QString> <QStringList>
  <pugixml.hpp>)

set(OLVANTA_PCH_WIDGETS ${OLVANTA_PCH_CORE}
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFrame> <QGridLayout>
  <QGroupBox> <QHBoxLayout> <QLabel> <QLineEdit> <QListWidget> <QPainter>
  <QPlainTextEdit> <QPushButton> <QRadioButton> <QSpinBox> <QTabWidget>
  <QToolButton> <QVBoxLayout> <QWidget>)

set(OLVANTA_PCH_TESTS <gtest/gtest.h> <QTest>)

function(olvanta_precompile target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
endfunction()
