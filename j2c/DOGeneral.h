#pragma once

#include <optional>
#include <string>

#include "j2c/DOBase.h"
#include "j2c/DOClass.h"

// The first part of every answer, and an answer that carries nothing more
// (serial-version id 22).
class DOGeneral : public DOBase {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    // The flags are the shared TRUE / FALSE boxes: none until read.
    std::optional<bool> getSuccess() const { return boolOf(success_); }
    std::optional<bool> getFail() const { return boolOf(fail_); }
    std::optional<bool> getConfirm() const { return boolOf(confirm_); }
    // The server's error key ("general_expireSession"); none when the field
    // holds no text.
    std::optional<std::string> getErrorCode() const { return textOf(errorCode_); }
    std::optional<kv::Date> getDate() const { return dateOf(date_); }

    void setSuccess(std::optional<bool> v) { success_ = boxBool(v); }
    void setFail(std::optional<bool> v) { fail_ = boxBool(v); }
    void setConfirm(std::optional<bool> v) { confirm_ = boxBool(v); }
    void setErrorCode(kv::Value v) { errorCode_ = std::move(v); }
    void setDate(std::optional<kv::Date> v) { date_ = boxDate(v); }

    // The success test: the success flag is the shared TRUE box. A flag never
    // read counts as failure.
    bool succeeded() const { return getSuccess() == true; }


private:
    kv::Value success_;
    kv::Value fail_;
    kv::Value confirm_;
    kv::Value errorCode_;
    kv::Value date_;
};
