#include <gtest/gtest.h>

#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/document/PublishSize.h"
#include "core/page/PageLayout.h"
#include "support/QtPrinters.h"

void PrintTo(const TPublishSize& size, std::ostream* os) {
  *os << size.Width.toStdString() << " x " << size.Height.toStdString();
}

namespace {

TMainState State(const char* publishW, const char* publishH, const char* mapW = "800",
                 const char* mapH = "450", const char* mapId = "world") {
  TMainState s;
  s.PublishWidth = QString::fromUtf8(publishW);
  s.PublishHeight = QString::fromUtf8(publishH);
  s.MapWidth = QString::fromUtf8(mapW);
  s.MapHeight = QString::fromUtf8(mapH);
  s.MapId = QString::fromUtf8(mapId);
  return s;
}

TPublishSize Size(const char* w, const char* h) { return {QString::fromUtf8(w), QString::fromUtf8(h)}; }

TEST(PublishSize, WhatCountsAsASize) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"600", true},    {"100%", true},  {"50.5%", true},   {" 640 ", true},  {"0", true},
      {"", false},      {"%", false},    {"abc", false},    {"600px", false}, {"-5", false},
      {"5%%", false},   {"1.%", false},  {"\"><b>", false}, {"60 0", false},  {"1e3", false},
      {"\xd9\xa3", false},  // an Arabic-Indic digit
  };
  for (const auto& c : cases) EXPECT_EQ(IsPublishSizeText(QString::fromUtf8(c.text)), c.valid) << c.text;
  EXPECT_EQ(CheckedSizeText(QStringLiteral(" 640 "), QStringLiteral("1")), QStringLiteral("640"));
  EXPECT_EQ(CheckedSizeText(QStringLiteral("64o"), QStringLiteral("1")), QStringLiteral("1"));
}

TEST(PublishSize, PageMovieSizeRule) {
  const struct {
    bool full;
    TPublishSize publish;
    TPublishSize map;
    TPublishSize page;
  } cases[] = {
      // Full layout: the publish size, relative or not.
      {true, Size("100%", "100%"), Size("800", "450"), Size("100%", "100%")},
      {true, Size("600", "50%"), Size("800", "450"), Size("600", "50%")},
      {true, Size("640", "480"), Size("800", "450"), Size("640", "480")},
      // Fixed layouts never get a relative size.
      {false, Size("600", "50%"), Size("800", "450"), Size("800", "450")},
      {false, Size("100%", "100%"), Size("800", "450"), Size("800", "450")},
      {false, Size("640", "480"), Size("800", "450"), Size("640", "480")},
      // A side that is no size counts as "100%".
      {true, Size("\"><script>", "480"), Size("800", "450"), Size("100%", "480")},
      {false, Size("640", "x"), Size("800", "450"), Size("800", "450")},
      {false, Size("50%", "50%"), Size("800", "bad"), Size("800", "100%")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PageMovieSize(c.full, c.publish, c.map), c.page)
        << c.full << " " << c.publish.Width.toStdString() << "x" << c.publish.Height.toStdString();
}

TEST(PublishSize, Commands) {
  const TMainState s = State("640", "50%");
  EXPECT_EQ(FullPublishSize(), Size("100%", "100%"));
  EXPECT_EQ(OriginalPublishSize(s), Size("800", "450"));
  EXPECT_EQ(OriginalPublishSize(State("640", "480", "800", "<b>")), Size("800", "480"));
  // Typed texts: both sides are taken; one that is no size is refused.
  EXPECT_EQ(TypedPublishSize(s, "700", "80%"), Size("700", "80%"));
  EXPECT_EQ(TypedPublishSize(s, " 700 ", "oops"), Size("700", "50%"));
  EXPECT_EQ(TypedPublishSize(s, "", ""), Size("640", "50%"));
  EXPECT_EQ(TypedPublishSize(s, "3000", "1%"), Size("3000", "1%"));  // the hint's limit is not enforced
  // Opened or created: a stored side that is no size becomes "100%".
  EXPECT_EQ(CheckedPublishSize(s), Size("640", "50%"));
  EXPECT_EQ(CheckedPublishSize(State("640\" onload=\"x", "480")), Size("100%", "480"));
  EXPECT_TRUE(IsPublishSizeCommitKey(QChar(13)));
  for (int key : {10, 9, 27, int('a'), int('0')})
    EXPECT_FALSE(IsPublishSizeCommitKey(QChar(key))) << key;
  TMainState changed = s;
  SetPublishSize(changed, Size("1", "2"));
  EXPECT_EQ(changed.PublishWidth, QStringLiteral("1"));
  EXPECT_EQ(changed.PublishHeight, QStringLiteral("2"));
}

TEST(PageLayout, ChoosingALayoutSetsTheNameAndThePublishSize) {
  const struct {
    TMainState before;
    TPageLayout layout;
    const char* name;
    bool sizeSet;
    TPublishSize after;
  } cases[] = {
      {State("100%", "100%"), TPageLayout::Left, "Layout_Left", true, Size("800", "450")},
      {State("600", "50%"), TPageLayout::Center, "Layout_Center", true, Size("800", "450")},
      {State("640", "480"), TPageLayout::Right, "Layout_Right", false, Size("640", "480")},
      {State("640", "480"), TPageLayout::Full, "Layout_Full", true, Size("100%", "100%")},
      {State("640", "480", "800", "450", "custom"), TPageLayout::Full, "Layout_Full", false,
       Size("640", "480")},
      {State("100%", "100%", "800", "450", "custom"), TPageLayout::Left, "Layout_Left", true,
       Size("800", "450")},
  };
  for (const auto& c : cases) {
    TMainState s = c.before;
    EXPECT_EQ(ChoosePageLayout(s, c.layout), c.sizeSet) << c.name;
    EXPECT_EQ(s.LayoutName, QString::fromLatin1(c.name));
    EXPECT_EQ(PublishSizeOf(s), c.after) << c.name;
  }
}

TEST(PageLayout, NamesAndButtons) {
  const struct {
    TPageLayout layout;
    const char* name;
    const char* toolbar;
    const char* panel;
  } cases[] = {
      {TPageLayout::Left, "Layout_Left", "btnToolbarLayoutLeft", "btnLayoutLeft"},
      {TPageLayout::Center, "Layout_Center", "btnToolbarLayoutCenter", "btnLayoutCenter"},
      {TPageLayout::Right, "Layout_Right", "btnToolbarLayoutRight", "btnLayoutRight"},
      {TPageLayout::Full, "Layout_Full", "btnToolbarLayoutFull", "btnLayoutFull"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PageLayoutName(c.layout), QString::fromLatin1(c.name));
    EXPECT_EQ(PageLayoutOfName(QString::fromLatin1(c.name)), c.layout);
    EXPECT_EQ(PageLayoutOfName(QString::fromLatin1(c.name).toUpper()), c.layout);
    EXPECT_EQ(ToolbarLayoutButtonName(c.layout), QString::fromLatin1(c.toolbar));
    EXPECT_EQ(PanelLayoutButtonName(c.layout), QString::fromLatin1(c.panel));
    EXPECT_EQ(PageLayoutOfButton(QString::fromLatin1(c.toolbar)), c.layout);
    EXPECT_EQ(PageLayoutOfButton(QString::fromLatin1(c.panel)), c.layout);
  }
  for (const char* other : {"", "Layout_", "Layout_Top", "Full", " Layout_Full"})
    EXPECT_FALSE(PageLayoutOfName(QString::fromLatin1(other)).has_value()) << other;
  for (const char* other : {"", "btnlayoutleft", "btnToolbarLayout", "tbRefresh"})
    EXPECT_FALSE(PageLayoutOfButton(QString::fromLatin1(other)).has_value()) << other;
}

TEST(PageLayout, TemplatePathIsInTheFilesFolder) {
  EXPECT_EQ(LayoutTemplatePath(QStringLiteral("Layout_Left")), FilesDir + QStringLiteral("Layout_Left.htm"));
}

}  // namespace
