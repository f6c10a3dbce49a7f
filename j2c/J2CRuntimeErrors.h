#pragma once

#include <memory>
#include <string>

#include "j2c/J2CException.h"

// Errors of the reader and decoder that are not stream errors: a frame never
// drops them, so they always leave the whole decode.

// A missing array or a missing object (for example a class name or
// serial-version id that names no data-object class).
class J2CNullPointerException : public J2CException {
public:
    explicit J2CNullPointerException(std::string reason) : J2CException("NullPointerException", std::move(reason)) {}
    std::shared_ptr<kv::Exception> clone() const override { return std::make_shared<J2CNullPointerException>(*this); }
};

// An offset, length or range outside an array (also a negative frame length).
class J2CIndexOutOfBoundsException : public J2CException {
public:
    explicit J2CIndexOutOfBoundsException(std::string reason)
        : J2CException("IndexOutOfBoundsException", std::move(reason)) {}
    std::shared_ptr<kv::Exception> clone() const override {
        return std::make_shared<J2CIndexOutOfBoundsException>(*this);
    }
};

// A caller passed what the decoder cannot work with ("ERROR: Null ClassName",
// "ERROR: Unknown SerialVersionIdToClass").
class J2CIllegalArgumentException : public J2CException {
public:
    explicit J2CIllegalArgumentException(std::string reason)
        : J2CException("IllegalArgumentException", std::move(reason)) {}
    std::shared_ptr<kv::Exception> clone() const override {
        return std::make_shared<J2CIllegalArgumentException>(*this);
    }
};

// Any other misuse ("ERROR: Incorrect method").
class J2CRuntimeException : public J2CException {
public:
    explicit J2CRuntimeException(std::string reason) : J2CException("RuntimeException", std::move(reason)) {}
    std::shared_ptr<kv::Exception> clone() const override { return std::make_shared<J2CRuntimeException>(*this); }
};

// An answer the decoder refuses outright: values nested too deeply, or a list
// count that the rest of the answer cannot possibly hold.
class J2CDecodeException : public J2CException {
public:
    explicit J2CDecodeException(std::string reason) : J2CException("AnswerDecodeFailure", std::move(reason)) {}
    std::shared_ptr<kv::Exception> clone() const override { return std::make_shared<J2CDecodeException>(*this); }
};
