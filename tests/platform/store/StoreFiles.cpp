/*
 * Gives the store tests their view of the files from outside: raw bytes through streams, and SQL
 * through short-lived SQLite connections that are closed before each helper returns. Failures are
 * recorded in the running test through gtest, so the helpers must be called from within one.
 */
#include "tests/platform/store/StoreFiles.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace platform::storetest {

namespace fs = std::filesystem;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives "", the same as an empty file.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string RandomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

void RunSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT leaves this function only; the calling test carries on.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

std::vector<std::string> QueryRows(const std::string& path, const char* sql) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  sqlite3_stmt* query = nullptr;
  // Opening read-only keeps a wrong path from creating an empty database.
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &query, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  while (query != nullptr && sqlite3_step(query) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(query, 0);
    rows.emplace_back(text == nullptr ? "" : reinterpret_cast<const char*>(text));
  }
  sqlite3_finalize(query);
  sqlite3_close(db);
  return rows;
}

std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    // Starting the backward search at 0 allows a match only at the front of the name.
    if (entry.path().filename().string().rfind(prefix, 0) == 0)
      found.push_back(entry.path().string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::unique_ptr<SqlitePreferenceStore> OpenQuietly(const std::string& path) {
  std::string message;
  auto store = SqlitePreferenceStore::Open(path, &message);
  // This does not stop the test, so a null store can still be returned to the caller.
  EXPECT_NE(store, nullptr) << message;
  EXPECT_EQ(message, "");
  return store;
}

}  // namespace platform::storetest
