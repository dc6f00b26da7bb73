/*
 * Reads whole files and replaces them through a temp file that is renamed over the target. The
 * public writers differ only in the mode they pass to WriteAtomically, which does the work in a
 * fixed order: write, sync, close, rename, then sync the folder. The temp name carries the
 * writer's process id, and RemoveStaleTempFiles reads it back to find leftovers of processes that
 * have ended. TempName and TempWriter must therefore change together.
 */
#include "platform/device/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace device {
namespace {

// On false, out may already hold part of the file, so callers must drop it.
bool ReadAll(const std::string& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  // The size is only a hint that saves reallocations; the loop reads to the real end, even if the
  // file grows or reports size 0.
  if (::fstat(fd, &info) == 0 && info.st_size > 0) out.reserve(static_cast<size_t>(info.st_size));
  char buffer[64 * 1024];
  bool bOk = true;
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      out.append(buffer, static_cast<size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      bOk = false;  // a folder lands here too (EISDIR)
      break;
    }
  }
  ::close(fd);
  return bOk;
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    // A write may take fewer bytes than asked; the loop then goes on from the first byte not yet
    // written.
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; a failure here does not undo the write, so it is ignored.
void SyncFolderOf(const std::string& path) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

constexpr std::string_view kTempMark = ".tmp";

// "<file>.tmp<pid>-<counter>": unique per process and call, so two writers never share a temp
// file, and the writer's process can be told from the name.
std::string TempName(const std::string& path, unsigned nCounter) {
  return path + std::string(kTempMark) + std::to_string(::getpid()) + "-" + std::to_string(nCounter);
}

bool AllDigits(std::string_view str) {
  if (str.empty()) return false;
  for (const char c : str) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// The writer's process id of a name TempName made; 0 for any other name.
pid_t TempWriter(std::string_view strName) {
  // The last mark counts, since the target's own name may contain ".tmp". For "save.dat.tmp123-4"
  // the tail is "123-4", the dash is at 3 and the result is 123. A name that starts with its last
  // mark has no target before it and is refused.
  const size_t nMark = strName.rfind(kTempMark);
  if (nMark == std::string_view::npos || nMark == 0) return 0;
  const std::string_view strTail = strName.substr(nMark + kTempMark.size());
  const size_t nDash = strTail.find('-');
  if (nDash == std::string_view::npos || !AllDigits(strTail.substr(0, nDash)) || !AllDigits(strTail.substr(nDash + 1)))
    return 0;
  pid_t pid = 0;
  const auto [pEnd, error] = std::from_chars(strTail.data(), strTail.data() + nDash, pid);
  // Digits too large for a pid_t make from_chars fail, which gives 0 like any foreign name.
  return error == std::errc() && pEnd == strTail.data() + nDash ? pid : 0;
}

// Signal 0 delivers nothing and only tests for the process; EPERM means it exists but belongs to
// another user. The pid must be above 0, as kill gives 0 and negative values a group meaning.
bool IsRunning(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

bool WriteAtomically(const std::string& path, const uint8_t* data, size_t size, mode_t nMode = 0666) {
  static std::atomic<unsigned> s_nCounter{0};
  std::string strTemp;
  int fd = -1;
  // O_EXCL refuses an existing name, which an ended process with the same pid may have left
  // behind. Each new attempt takes the next counter value; any error other than EEXIST ends the
  // write at once.
  for (int nAttempt = 0; nAttempt < 8 && fd < 0; ++nAttempt) {
    strTemp = TempName(path, s_nCounter++);
    fd = ::open(strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, nMode);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  // The mask can only narrow a mode; a restricted one is set exactly.
  bool bOk = nMode == 0666 || ::fchmod(fd, nMode) == 0;
  // The data must reach the disk before the rename; otherwise a crash could leave the new name on
  // a file without its content.
  bOk = bOk && WriteAll(fd, data, size) && ::fsync(fd) == 0;
  // close stands first so that it runs even after an earlier failure; its own error also stops the
  // rename.
  bOk = ::close(fd) == 0 && bOk;
  bOk = bOk && ::rename(strTemp.c_str(), path.c_str()) == 0;
  if (!bOk) {
    ::unlink(strTemp.c_str());
    return false;
  }
  SyncFolderOf(path);
  return true;
}

}  // namespace

std::optional<std::string> ReadText(const std::string& path) {
  std::string text;
  if (!ReadAll(path, text)) return std::nullopt;
  return text;
}

std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path) {
  std::string text;
  if (!ReadAll(path, text)) return std::nullopt;
  return std::vector<uint8_t>(text.begin(), text.end());
}

bool WriteText(const std::string& path, std::string_view text) {
  return WriteAtomically(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

bool WriteBytes(const std::string& path, std::span<const uint8_t> bytes) {
  return WriteAtomically(path, bytes.data(), bytes.size());
}

bool WriteTextPrivate(const std::string& path, std::string_view text) {
  return WriteAtomically(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), 0600);
}

bool CreateDirectories(const std::string& path) {
  std::error_code ec;
  // The return value is false for a folder that already exists, so the error code decides instead.
  std::filesystem::create_directories(path, ec);
  if (ec) return false;
  return std::filesystem::is_directory(path, ec);
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool CreateEmptyFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  return ::close(fd) == 0;
}

bool RemoveFile(const std::string& path) {
  std::error_code ec;
  // A missing file returns false without setting ec, so testing ec lets it count as removed.
  std::filesystem::remove(path, ec);
  return !ec;
}

bool RemoveStaleTempFiles(const std::string& folder, int* pRemoved) {
  if (pRemoved) *pRemoved = 0;
  std::error_code ec;
  // The folder itself must be listable; below it, what cannot be listed is passed over.
  if (std::filesystem::directory_iterator(folder, ec); ec) return false;
  std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied,
                                                   ec);
  if (ec) return false;
  const pid_t self = ::getpid();
  // Paths are collected first and removed after the walk, so the folders do not change under the
  // iterator.
  std::vector<std::filesystem::path> listStale;
  for (const std::filesystem::recursive_directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    // Kept apart from ec: an entry whose type cannot be read is skipped, while an error in ec ends
    // the walk.
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const pid_t writer = TempWriter(it->path().filename().native());
    // A running writer may still rename its file; our own writes are in flight by definition.
    if (writer > 0 && writer != self && !IsRunning(writer)) listStale.push_back(it->path());
  }
  for (const std::filesystem::path& stale : listStale) {
    std::error_code removeError;
    // remove returns false if the file has vanished meanwhile, so the count covers only files
    // removed here.
    if (std::filesystem::remove(stale, removeError) && pRemoved) ++*pRemoved;
  }
  return true;
}

}  // namespace device
