#pragma once
// Reports for the crash service. The local stand-in appends one line per call to a log file.

#include <string>

namespace services {

class ICrashReporter {
 public:
  virtual ~ICrashReporter() = default;

  virtual void LogNonFatal(const std::string& strMessage) = 0;
  virtual void Log(const std::string& strLine) = 0;
};

// Lines go to the file as they come (opened, appended, closed), so a crash loses none. Line
// breaks inside a message are written as "\n" to keep one entry per line.
class FileCrashReporter final : public ICrashReporter {
 public:
  explicit FileCrashReporter(std::string strPath) : m_strPath(std::move(strPath)) {}
  void LogNonFatal(const std::string& strMessage) override;
  void Log(const std::string& strLine) override;
  const std::string& Path() const { return m_strPath; }

 private:
  void Append(const std::string& strLine);
  std::string m_strPath;
};

}  // namespace services
