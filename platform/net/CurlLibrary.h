#pragma once

// Types and constants only: nothing of ours links libcurl.
#include <curl/curl.h>

#include <string>

namespace kv {

// libcurl's entry points that the transport calls, taken from the shared
// library when the first request needs them instead of at process start.
// libcurl brings some two dozen libraries with it (TLS, HTTP/2, LDAP,
// Kerberos, SSH, IDN, ...) that a first screen, which sends nothing, never
// needs; opened later they cost nothing until the customer acts.
struct CurlLibrary {
    // The file the program opens: libcurl's shared object as the build found it.
    static const char* defaultFile();

    // Opens the file once and takes every entry point, then starts libcurl;
    // none, with the reason in `error`, when the file cannot be loaded, is
    // not libcurl or libcurl does not start. Every symbol is bound at once,
    // so a library that loads cannot fail later at a call. An opened library
    // stays loaded for the process's life.
    static const CurlLibrary* open(const std::string& file, std::string& error);

    CURLcode (*globalInit)(long flags) = nullptr;
    CURLM* (*multiInit)() = nullptr;
    CURLMcode (*multiSetopt)(CURLM* multi, CURLMoption option, ...) = nullptr;
    CURLMcode (*multiAddHandle)(CURLM* multi, CURL* easy) = nullptr;
    CURLMcode (*multiRemoveHandle)(CURLM* multi, CURL* easy) = nullptr;
    CURLMcode (*multiSocketAction)(CURLM* multi, curl_socket_t socket, int events, int* running) = nullptr;
    CURLMsg* (*multiInfoRead)(CURLM* multi, int* left) = nullptr;
    CURLMcode (*multiCleanup)(CURLM* multi) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL* easy, CURLoption option, ...) = nullptr;
    CURLcode (*easyGetinfo)(CURL* easy, CURLINFO info, ...) = nullptr;
    void (*easyCleanup)(CURL* easy) = nullptr;
    const char* (*easyStrerror)(CURLcode code) = nullptr;
    curl_slist* (*slistAppend)(curl_slist* list, const char* text) = nullptr;
    void (*slistFreeAll)(curl_slist* list) = nullptr;
};

}  // namespace kv
