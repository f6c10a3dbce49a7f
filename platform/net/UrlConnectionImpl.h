#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/net/CurlLibrary.h"
#include "platform/net/UrlConnection.h"

namespace kv {

// The state of one transfer. libcurl's callbacks only collect; the driver
// hands the collected events to the delegate after libcurl has returned.
struct UrlConnection::Impl {
    struct Event {
        bool isResponse = false;
        int statusCode = 0;
        std::string data;
    };

    ~Impl();

    void deliverPending(UrlConnection& self);
    void complete(UrlConnection& self, CURLcode result);
    // Reports a failure found before libcurl took the transfer.
    void fail(UrlConnection& self, const UrlError& error);
    // Drops the delegate and everything pending; nothing is reported after this.
    void silence();

    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static size_t onWrite(char* data, size_t size, size_t count, void* self);
    // The body of a request sent once, handed out once and never rewound.
    static size_t onRead(char* buffer, size_t size, size_t count, void* self);
    static int onSeek(void* self, curl_off_t offset, int origin);

    const CurlLibrary* curl = nullptr;  // none when libcurl could not be opened
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    size_t bodySent = 0;  // bytes of a body sent once handed out so far
    std::shared_ptr<UrlConnectionDelegate> delegate;
    std::vector<Event> pending;
    size_t maxResponseBytes = 0;
    size_t responseBytes = 0;
    bool tooLarge = false;
    bool finished = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

UrlError urlErrorFor(const CurlLibrary& curl, CURLcode code, const char* detail, bool tooLarge);

}  // namespace kv
