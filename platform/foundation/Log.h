#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

enum class LogLevel { Debug, Info, Warning, Error };

// Writes one line as it stands (the system log). Lines go to standard error
// unless echo is switched off, and to every registered sink.
void logLine(std::string_view line);

// Writes "DEBUG: ", "INFO: ", "WARNING: " or "ERROR: " followed by the message.
void logMessage(LogLevel level, std::string_view message);
inline void logDebug(std::string_view m) { logMessage(LogLevel::Debug, m); }
inline void logInfo(std::string_view m) { logMessage(LogLevel::Info, m); }
inline void logWarning(std::string_view m) { logMessage(LogLevel::Warning, m); }
inline void logError(std::string_view m) { logMessage(LogLevel::Error, m); }

const char* logPrefix(LogLevel level);

// Whether lines are copied to standard error (on by default).
void setLogEcho(bool echo);

using LogSink = std::function<void(const std::string& line)>;
int addLogSink(LogSink sink);
void removeLogSink(int token);

// Collects every line written while it lives; tests assert on it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(std::string_view fragment) const;
    size_t count(std::string_view fragment) const;
    void clear();

private:
    struct State;
    std::shared_ptr<State> state_;
    int token_;
};

}  // namespace kv
