// File-name functions. '\' and '/' are both directory separators. An
// extension is the text after the last dot of the last path component (a dot
// before the last separator is not an extension), unless that dot is
// directly followed by a separator.
//
// Each writes a terminated result into a caller's buffer of `size` bytes, cut
// to size - 1 bytes. Each returns 1 when the whole result fit, 0 when it was
// cut or the arguments were refused, so callers that must never cut a path
// can refuse it.
#pragma once
#include <cstddef>

int fmgCheckFilePath(const char* dir, const char* name, char* dst, size_t size);
int fmgCheckFilename(const char* dir, const char* name, const char* defExt, char* dst, size_t size);
int fmgGetFilePath(const char* name, char* dst, size_t size);
int fmgGetFileExtension(const char* name, char* dst, size_t size);
int fmgRemoveFilePath(const char* name, char* dst, size_t size);
int fmgSetFileExtension(const char* name, const char* ext, char* dst, size_t size);
int fmgGetCurrentDirectory(char* buffer, size_t size);
int fmgSetCurrentDirectory(const char* dir);

// True for '\' and '/'.
bool fmgIsSeparator(char c);
// True when the name has an extension by the rule above.
bool fmgHasExtension(const char* name);
