#pragma once
#include <string>

namespace kt {

struct LanguageChoice {
  std::string path;   // the language file in use
  std::string error;  // the failure message (without line ends), or empty
  std::string nextStep;  // with a failure: where the file was looked for
};

// The language file: named by the first line of language.ctl (in toolDir, else
// bbsDir), else DEFAULT.LNG, else the first *.LNG in directory order.
LanguageChoice chooseLanguageFile(const std::string& toolDir, const std::string& bbsDir);

}  // namespace kt
