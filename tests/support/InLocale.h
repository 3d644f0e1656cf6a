#pragma once
// Runs a parameterised test under each user locale it is given ("C",
// "de_DE", ...): Qt's default locale and the C library's, restored after.

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>

#include <clocale>
#include <string>

class InLocale : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
    std::setlocale(LC_ALL, (std::string(GetParam()) + ".UTF-8").c_str());
  }
  void TearDown() override {
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, "C");
  }
};
