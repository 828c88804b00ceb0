#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/store/SqlitePreferenceStore.h"

// Looking at the store's files from outside, with a connection of the test's own.
namespace platform::storetest {

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
std::string RandomBytes(size_t size, unsigned seed);
// Runs `sql` on the file at `path` through a connection of its own.
void RunSql(const std::string& path, const char* sql);
// Each row of `sql` on the file at `path`, its first column as text.
std::vector<std::string> QueryRows(const std::string& path, const char* sql);
// The files in `folder` whose names start with `prefix`, sorted.
std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix);
// Opens the store, expecting no message at all.
std::unique_ptr<SqlitePreferenceStore> OpenQuietly(const std::string& path);

}  // namespace platform::storetest
