#pragma once
// For tests only (uses GoogleTest). A test BBS for the system-file commands:
// a TempBbs with a tool directory of its own (ROOT/TOOL/) installed as the
// process-wide configuration, drive C: mapped to ROOT/C, a fixed clock
// (21 Dec 1993 16:05:09, changeable), a small help file in the program
// directory (KTOOL_HOME) and the screen captured.
#include <gtest/gtest.h>

#include <string>

#include "common/output_channel.h"
#include "common/system_config.h"
#include "platform/fault_env.h"
#include "platform/scratch_dir_for_tests.h"
#include "support/host_files.h"
#include "support/temp_bbs.h"
#include "support/tool_dir_test_bbs.h"

namespace kt::fixture {

inline const char* const kSystemHelpFile =
    "*callers*\r\nCALLERS [fddir]\r\n*end*\r\n"
    "*fdcallers*\r\nFDCALLERS [fddir]\r\n*end*\r\n"
    "*hidelocal*\r\nHIDELOCAL baud\r\n*end*\r\n"
    "*trimlog*\r\nTRIMLOG logfile days\r\n*end*\r\n"
    "*datefile*\r\nDATEFILE file\r\n*end*\r\n"
    "*fatt*\r\nFATT attributes address file\r\n*end*\r\n"
    "*freq*\r\nFREQ attributes address files\r\n*end*\r\n"
    "*nattr*\r\nP C K H D I\r\n*end*\r\n"
    "*lostcarrier*\r\nLOSTCARRIER logfile template board\r\n*end*\r\n"
    "*carrierreport*\r\nCARRIERREPORT [number]\r\n*end*\r\n"
    "*carrierreset*\r\nCARRIERRESET name\r\n*end*\r\n"
    "*play yell*\r\nPLAY [tunefile]\r\n*end*\r\n"
    "*setyell*\r\nSETYELL schedulefile\r\n*end*\r\n";

struct SystemTestBbs : ToolDirTestBbs {
  SystemTestBbs() { install(kSystemHelpFile); }

  // The text of a topic as showHelp writes it, its closing empty line included.
  static std::string helpText(const std::string& topic) {
    std::string text = kSystemHelpFile;
    std::size_t begin = text.find("\r\n", text.find("*" + topic + "*")) + 2;
    return text.substr(begin, text.find("*end*", begin) - begin) + "\r\n";
  }
  // A heading as writeHeading writes it.
  static std::string heading(const std::string& title) {
    return title + "\r\n" + std::string(title.size(), '\xC4') + "\r\n";
  }

};

}  // namespace kt::fixture
