// The spreadsheet commands of both programs as whole processes on generated
// documents of 100,000 records: --export-csv and --import-csv of the
// exported table (the import writes both files, as a conversion to another
// name does) beside --convert of the same document to another name. Each is
// the best of three runs; the table gives each time and its ratio to the
// conversion's.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "documents.h"
#include "editor_shell/app_engine.h"
#include "process_runs.h"

namespace {

struct Figures {
  double convert = 0, exportCsv = 0, importCsv = 0;
  bool ok = true;
};

Figures Measure(const char* program, bool weapons, int count, const std::string& dir) {
  Figures f;
  const std::string doc = dir + (weapons ? "/weapons.ini" : "/guns.ini");
  appStartEngine();
  f.ok = WriteGeneratedDocument(weapons, count, doc.c_str()) == 1;
  appStopEngine();
  const std::string exe = std::string(EDITORS_BINARY_DIR) + "/programs/" + program;
  const std::string csv = dir + "/table.csv";
  auto best = [&](const std::vector<std::string>& args, double* seconds) {
    const ProcessRun run = BestOfRuns(args, 3);
    f.ok = f.ok && run.ok;
    *seconds = run.wall;
  };
  best({exe, "--convert", doc, dir + "/converted.ini"}, &f.convert);
  best({exe, "--export-csv", doc, csv}, &f.exportCsv);
  best({exe, "--import-csv", doc, csv, dir + "/imported.ini"}, &f.importCsv);
  return f;
}

}  // namespace

int main() {
  char pattern[] = "/tmp/bench-csv-XXXXXX";
  const char* made = mkdtemp(pattern);
  if (made == nullptr) return 1;
  const std::string dir = made;
  const int count = 100000;
  std::printf("%-11s %8s %12s %12s %12s %8s %8s\n", "program", "records", "convert s", "export s", "import s",
              "export/c", "import/c");
  int status = 0;
  for (const bool weapons : {true, false}) {
    const char* program = weapons ? "Stowmaster" : "Bolttrace";
    const Figures f = Measure(program, weapons, count, dir);
    if (!f.ok) status = 1;
    std::printf("%-11s %8d %12.3f %12.3f %12.3f %8.2f %8.2f%s\n", program, count, f.convert, f.exportCsv, f.importCsv,
                f.exportCsv / f.convert, f.importCsv / f.convert, f.ok ? "" : "  (a run failed)");
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return status;
}
