#pragma once

#include <memory>
#include <string>

#include "j2c/J2CException.h"

// The stream-error family. The element-frame reader of the decoder drops these
// (and only these) inside a frame, so nothing else may derive from them.
class J2CIOException : public J2CException {
public:
    explicit J2CIOException(std::string reason = {}) : J2CIOException("J2CIOException", std::move(reason)) {}
    std::shared_ptr<kv::Exception> clone() const override { return std::make_shared<J2CIOException>(*this); }

protected:
    J2CIOException(std::string name, std::string reason) : J2CException(std::move(name), std::move(reason)) {}
};

// The data ended before a read was complete. It carries no reason text.
class J2CEOFException : public J2CIOException {
public:
    J2CEOFException() : J2CIOException("J2CEOFException", {}) {}
    std::shared_ptr<kv::Exception> clone() const override { return std::make_shared<J2CEOFException>(*this); }
};

// A text is not valid modified UTF-8; the reason says where.
class J2CUTFDataFormatException : public J2CIOException {
public:
    explicit J2CUTFDataFormatException(std::string reason)
        : J2CIOException("J2CUTFDataFormatException", std::move(reason)) {}
    std::shared_ptr<kv::Exception> clone() const override { return std::make_shared<J2CUTFDataFormatException>(*this); }
};
