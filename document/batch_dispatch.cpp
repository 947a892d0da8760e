/*
 * Picks the batch command from argv[1] and hands off to its runner, returning that runner's exit
 * status. It returns BATCH_START_WINDOW for no arguments or a single name that is not an option,
 * and prints the usage on standard output for a lone --help. Argument lists that match no command,
 * or that a command's parser refuses, print the usage on standard error and return 2. batchUsage
 * builds that text: the referenced-document option appears only when the kind has one, --type only
 * when the kind offers record types, and the --check part lists the codes from kCheckCodes.
 */
#include "document/batch_dispatch.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "document/batch_check.h"
#include "document/batch_convert.h"
#include "document/batch_diff.h"
#include "document/batch_csv.h"
#include "document/batch_output.h"

namespace {

// The codes of the check, one line each, in columns.
std::string CheckCodeList() {
  // width is the longest code, and each code is padded to width + 1. For example, codes of 12 and
  // 3 characters both take 13 columns, so the severity column lines up.
  size_t width = 0;
  for (const CheckCodeInfo& c : kCheckCodes) width = std::max(width, std::strlen(c.code));
  std::string list;
  for (const CheckCodeInfo& c : kCheckCodes) {
    std::string code = c.code;
    code.resize(width + 1, ' ');
    // The severity word is padded to nine characters ("error" plus four blanks, "warning" plus
    // two), so the descriptions line up too.
    list += "    " + code + (c.severity == CHECK_ERROR ? "error    " : "warning  ") + c.what + "\n";
  }
  return list;
}

}  // namespace

// A null or empty referencedOption leaves out both of its lines; recordTypes adds the --type
// mentions.
std::string batchUsage(const char* programName, const char* referencedOption, bool recordTypes) {
  std::string p = programName;
  const std::string ref = referencedOption != nullptr ? referencedOption : "";
  const std::string refArg = ref.empty() ? std::string() : " [" + ref + " FILE]";
  return "Usage: " + p + " [FILE]\n" +
         "       " + p + " --convert INPUT [OUTPUT]\n" +
         "       " + p + " --check INPUT" + refArg + " [--format text|json]\n" +
         "       " + p + " --diff OLD NEW [--format text|json] [--text]\n" +
         "       " + p + " --dump FILE\n" +
         "       " + p + " --export-csv INPUT [OUTPUT.csv]" + (recordTypes ? " [--type TYPE]" : "") + "\n" +
         "       " + p + " --import-csv DOCUMENT IN.csv [OUTPUT] [--empty-clears] [--delete-missing] [--force]\n" +
         "       " + p + " --help\n"
         "\n"
         "Without arguments, or with one data FILE, the editor window opens.\n"
         "\n"
         "--convert INPUT          reads the text data file INPUT (INPUT.INI for a name\n"
         "                         without extension when that file exists, else INPUT\n"
         "                         itself) and writes its binary data file beside it,\n"
         "                         with the extension \"dat\"; INPUT itself is not changed.\n"
         "--convert INPUT OUTPUT   writes the normalised text data file OUTPUT and its\n"
         "                         binary data file (OUTPUT with the extension \"dat\").\n"
         "\n"
         "Exit status: 0 done, 1 a file could not be read or written, 2 usage error.\n"
         "\n"
         "--check INPUT            reads INPUT as Open does and writes one line per\n"
         "                         problem, FILE:LINE: [SECTION] KEY: message [severity,\n"
         "                         code], then a count. Nothing is written to any file.\n" +
         (ref.empty() ? std::string()
                      : "  " + ref + " FILE            the gun file whose names the gun pods must use\n"
                        "                         (without it, the setting GunFile of " + p + ".ini).\n") +
         "  --format json          one JSON object per problem and line (file, line,\n"
         "                         section, key, code, message, severity); the count\n"
         "                         goes to standard error.\n"
         "  Exit status: 0 no problems, 3 problems found, 1 a file could not be read,\n"
         "  2 usage error. Codes:\n" + CheckCodeList() +
         "\n"
         "--diff OLD NEW           the changes from OLD to NEW by record, records paired\n"
         "                         by name (letter case ignored), one line each:\n"
         "                         + added, - removed, ~ a value changed, > moved.\n"
         "                         Values are compared as read, so a file that only\n"
         "                         reformats shows no change.\n"
         "  --text                 also differences of form within a record: a key's\n"
         "                         line written otherwise (key case, blanks), the key\n"
         "                         order.\n"
         "  --format json          one JSON object per change (kind, record, key, old,\n"
         "                         new, lines).\n"
         "  Exit status: 0 no differences, 1 differences, 2 trouble.\n"
         "--dump FILE              one line per key of every record as it is read,\n"
         "                         \"NAME.KEY = VALUE\" (for git's textconv).\n"
         "--export-csv INPUT [OUTPUT.csv]\n"
         "                         writes the records as a table (a header row of keys,\n"
         "                         one row per record) to OUTPUT.csv or standard output.\n" +
         (recordTypes ? "  --type TYPE            only the records of one type, with its keys only\n"
                      : std::string()) +
         "--import-csv DOCUMENT IN.csv [OUTPUT]\n"
         "                         sets the records that the rows name (by TypeName) to\n"
         "                         the rows' non-empty cells and adds the others at the\n"
         "                         end; writes OUTPUT, or DOCUMENT itself. Every fault is\n"
         "                         listed as IN.csv:LINE:COLUMN: KEY: message, and then\n"
         "                         nothing is written (exit 1).\n"
         "  --empty-clears         empty cells clear texts and token lists\n"
         "  --delete-missing       deletes the records that no row names\n"
         "  --force                rewrites in place a document whose read dropped\n"
         "                         something (sections, includes, keys written twice)\n";
}

int batchDispatch(int argc, char** argv, BatchDocumentKind& kind, const BatchShell& shell) {
  // The referenced document's option, or null when the kind has no referenced document; it only
  // shapes the usage text.
  const char* ref = kind.ReferencedDocument() != nullptr ? kind.ReferencedDocument()->option : nullptr;
  int firstType = 0;
  // Whatever CsvTypeNamed answers for "0" decides only whether the usage offers --type; firstType
  // is not used further.
  const bool types = kind.CsvTypeNamed("0", &firstType);
  if (argc <= 1) return BATCH_START_WINDOW;
  const char* first = argv[1];
  // --help counts only alone; with more arguments it falls through to the usage error at the end.
  if (std::strcmp(first, "--help") == 0 && argc == 2) {
    std::fputs(batchUsage(kind.ProgramName(), ref, types).c_str(), stdout);
    return batchStandardOutputWritten(kind.ProgramName()) ? 0 : 1;
  }
  // --convert needs one or two non-empty names. Any other form, such as "--convert" alone, falls
  // through to the final usage error.
  if (std::strcmp(first, "--convert") == 0 && (argc == 3 || argc == 4) && argv[2][0] != '\0' &&
      (argc == 3 || argv[3][0] != '\0')) {
    return batchConvert(kind, shell, argv[2], argc == 4 ? argv[3] : nullptr);
  }
  if (std::strcmp(first, "--export-csv") == 0 || std::strcmp(first, "--import-csv") == 0) {
    BatchCsvRequest request;
    if (batchParseCsv(argc, argv, &request)) return batchCsv(kind, shell, request);
    std::fputs(batchUsage(kind.ProgramName(), ref, types).c_str(), stderr);
    return 2;
  }
  if (std::strcmp(first, "--check") == 0) {
    BatchCheckRequest request;
    if (batchParseCheck(argc, argv, kind, &request)) return batchCheck(kind, shell, request);
    std::fputs(batchUsage(kind.ProgramName(), ref, types).c_str(), stderr);
    return 2;
  }
  if (std::strcmp(first, "--diff") == 0) {
    BatchDiffRequest request;
    if (batchParseDiff(argc, argv, &request)) return batchDiff(kind, shell, request);
    std::fputs(batchUsage(kind.ProgramName(), ref, types).c_str(), stderr);
    return 2;
  }
  // --dump takes exactly one non-empty name; other forms end in the usage error below.
  if (std::strcmp(first, "--dump") == 0 && argc == 3 && argv[2][0] != '\0') return batchDump(kind, shell, argv[2]);
  // A single argument that is not an option, such as "w.ini", is a data file for the window. "-x",
  // or two names without a command, is a usage error.
  if (argc == 2 && first[0] != '\0' && first[0] != '-') return BATCH_START_WINDOW;
  std::fputs(batchUsage(kind.ProgramName(), ref, types).c_str(), stderr);
  return 2;
}
