#pragma once
// What a text label writes for its width switch, background switch and
// centring: one table for the label's record and for its page in the editor.

namespace textlabel_cases {

struct TWriteCase {
  const char* what;
  bool autoWidth;
  int width;  // the width field
  bool bg;
  bool centred;
  const char* widthText;  // `txtlabelwidth` value
  const char* enable;     // `txtlabelbgcolor` enable
  const char* centredText;
};

inline constexpr TWriteCase kWriteCases[] = {
    {"automatic width writes 0 whatever the field holds", true, 150, true, true, "0", "yes", "yes"},
    {"automatic width writes 0", true, 150, false, false, "0", "no", "no"},
    {"unticked writes the field", false, 150, true, false, "150", "yes", "no"},
    {"unticked and centred writes the field", false, 150, true, true, "150", "yes", "yes"},
    {"background off still writes colour and opacity", false, 1, false, false, "1", "no", "no"},
};

}  // namespace textlabel_cases
