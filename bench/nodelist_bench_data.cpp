// Builds a BBS with a nodelist of real size for timing NODENEWS and NODE2BBS:
//   nodelist_bench_data DIRECTORY
// DIRECTORY becomes drive C: BBS/ holds the configuration (KCONFIG.BBS names
// C:\NODELIST) and an empty message base, NODELIST/NODELIST.351 a nodelist
// of about 5 MB in the standard comma-separated format (about 150,000 lines:
// six zones of very different sizes, regions, nets of 10 to 90 nodes, hubs,
// private, held and down nodes, CM and MO flags, a ";S" news block at its
// head and comment lines), TEMP/ the temporary directory and WORK/ the
// directory NODE2BBS runs in. Prints the nodelist's line count.
#include <cstdio>
#include <string>

#include "support/config_builders.h"
#include "support/host_files.h"
#include "support/message_builders.h"
#include "support/seeded_random.h"

namespace {

using namespace kt::fixture;

const char* const kNames[] = {"Byte_Inn", "Data_Den", "Kestrel", "Owl", "Pit", "Outpost", "Oasis", "Nexus", "Zoo"};
const char* const kCities[] = {"Oslo", "Bonn", "Rome", "Lyon", "Gent", "Bern", "Linz", "Graz", "Kiel", "Bath"};
const char* const kSysops[] = {"A_Berg", "J_Smit", "K_Ito", "P_Roux", "L_Ros", "M_Web", "S_Ng", "T_Dahl"};
const char* const kBauds[] = {"2400", "9600", "9600", "14400", "16800", "28800", "33600"};
const char* const kFlags[] = {"", "", ",CM", ",CM", ",XA", ",CM,V34", ",MO"};

class Nodelist {
 public:
  void line(const std::string& text) {
    text_ += text + "\r\n";
    ++lines_;
  }
  void node(const char* keyword, int number) {
    const std::string phone = std::to_string(10 + random_.below(90)) + "-" + std::to_string(random_.below(10)) +
                              "-" + std::to_string(1000 + random_.below(9000));
    line(std::string(keyword) + "," + std::to_string(number) + "," + kNames[random_.below(std::size(kNames))] + "," +
         kCities[random_.below(std::size(kCities))] + "," + kSysops[random_.below(std::size(kSysops))] + "," +
         (std::string(keyword) == "Pvt" ? std::string("-Unpublished-") : phone) + "," +
         kBauds[random_.below(std::size(kBauds))] + kFlags[random_.below(std::size(kFlags))]);
  }
  // A net (or region) with its hubs and nodes.
  void net(const char* keyword, int number, int nodes) {
    node(keyword, number);
    for (int n = 1; n <= nodes; ++n) {
      const std::uint32_t fate = random_.below(100);
      node(n % 20 == 1 ? "Hub" : fate < 4 ? "Pvt" : fate < 6 ? "Down" : fate < 7 ? "Hold" : "", n);
    }
  }
  void zone(int number, int nets) {
    line(";");
    line(";  Zone " + std::to_string(number));
    node("Zone", number);
    for (int region = 1; region <= nets / 25 + 1; ++region) {
      net("Region", number * 10 + region, 5);
      for (int n = 0; n < 25 && nets > 0; ++n, --nets)
        net("Host", number * 100 + region * 30 + n, 10 + static_cast<int>(random_.below(80)));
    }
  }
  std::string text() const { return text_ + "\x1a"; }
  long lines() const { return lines_; }

 private:
  std::string text_;
  long lines_ = 0;
  SeededRandom random_{351};
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: nodelist_bench_data DIRECTORY\n");
    return 2;
  }
  const std::string root = std::string(argv[1]) + "/";
  const std::string bbs = root + "BBS/";
  for (const char* sub : {"BBS/TEXT/", "BBS/MSGBASE/", "BBS/COMMON/", "NODELIST/", "TEMP/", "WORK/"})
    makeHostDirs(root + sub);
  ConfigBbsBuilder config;
  config.textPath = "C:\\BBS\\TEXT";
  config.sysopName = "Harold Finch";
  config.systemName = "Benchmark BBS";
  writeHostFile(bbs + "CONFIG.BBS", config.bytes());
  KConfigBuilder kconfig;
  kconfig.msgBasePath = "C:\\BBS\\MSGBASE";
  kconfig.commonPath = "C:\\BBS\\COMMON";
  kconfig.nodelistDir = "C:\\NODELIST";
  writeHostFile(bbs + "KCONFIG.BBS", kconfig.bytes());
  writeHostFile(bbs + "ENGLISH.LNG", LanguageFileBuilder().bytes());
  writeHostFile(bbs + "LANGUAGE.CTL", "ENGLISH\r\n");
  MessageBaseBuilder().writeTo(bbs + "MSGBASE/");

  Nodelist nodelist;
  nodelist.line(";A FidoNet Nodelist for Friday, December 17, 1993 -- Day number 351 : 12345");
  nodelist.line(";A");
  for (int i = 1; i <= 30; ++i)
    nodelist.line(";S " + std::to_string(i) + ". News for the sysops of the network, line by line.");
  nodelist.line(";E The end of the news.");
  const int netsOfZone[] = {2400, 2000, 520, 120, 60, 230};  // zones 1 to 6
  for (int zone = 1; zone <= 6; ++zone) nodelist.zone(zone, netsOfZone[zone - 1]);
  writeHostFile(root + "NODELIST/NODELIST.351", nodelist.text());
  std::printf("%ld lines\n", nodelist.lines());
  return 0;
}
