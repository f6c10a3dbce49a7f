/*
 * Sends each log line to standard error and to the registered sinks. Sinks sit in a map keyed by
 * increasing tokens under one mutex; logLine copies them out and calls them after releasing it.
 * LogCapture registers a sink that appends to a state block it shares with the sink's lambda, and
 * removes that sink on destruction.
 */
#include "platform/foundation/Log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

namespace kv {

namespace {
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
std::map<int, LogSink>& sinks() {
    static std::map<int, LogSink> s;
    return s;
}
std::atomic<bool> echoOn{true};
// Handed out and advanced only under sinkMutex, so each token is unique and none is reused.
int nextToken = 1;
}  // namespace

void logLine(std::string_view line) {
    std::string text(line);
    // Sinks run on a copy, outside the lock, so a sink may itself log, or add and remove sinks,
    // without deadlocking; a sink removed meanwhile can still receive this one line.
    std::vector<LogSink> snapshot;
    {
        std::lock_guard lock(sinkMutex());
        for (auto& [token, sink] : sinks()) snapshot.push_back(sink);
    }
    if (echoOn.load()) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    for (auto& sink : snapshot) sink(text);
}

const char* logPrefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "DEBUG: ";
        case LogLevel::Info: return "INFO: ";
        case LogLevel::Warning: return "WARNING: ";
        case LogLevel::Error: return "ERROR: ";
    }
    // Reached only for a value outside the four named levels.
    return "";
}

void logMessage(LogLevel level, std::string_view message) {
    std::string line = logPrefix(level);
    line += message;
    logLine(line);
}

void setLogEcho(bool echo) { echoOn.store(echo); }

int addLogSink(LogSink sink) {
    std::lock_guard lock(sinkMutex());
    int token = nextToken++;
    sinks()[token] = std::move(sink);
    return token;
}

void removeLogSink(int token) {
    std::lock_guard lock(sinkMutex());
    sinks().erase(token);
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

LogCapture::LogCapture() : state_(std::make_shared<State>()) {
    auto state = state_;
    // The lambda holds its own share of the state, not this, so a line delivered from a snapshot
    // after the destructor has run still lands in live memory.
    token_ = addLogSink([state](const std::string& line) {
        std::lock_guard lock(state->mutex);
        state->lines.push_back(line);
    });
}

LogCapture::~LogCapture() { removeLogSink(token_); }

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

size_t LogCapture::count(std::string_view fragment) const {
    std::lock_guard lock(state_->mutex);
    size_t n = 0;
    for (auto& line : state_->lines) {
        if (line.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

void LogCapture::clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

}  // namespace kv
