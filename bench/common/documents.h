// Generated weapon and gun documents for the benchmarks: records of every
// type the editors create, in turn, with names, numbers and vectors that
// differ from record to record.
#pragma once

// Writes a document of `count` records (the text file at `path` and its binary
// file) with the editors' own writer; the engine must be up. 1 done, 0 failed.
int WriteGeneratedDocument(bool weapons, int count, const char* path);
