// Decrypted answer bytes to a data object: whatever the bytes, the decoder
// answers an object, none or one of its errors; it never crashes, hangs or
// runs out of memory.
//
// The bytes are decoded twice: with the system's registry, and with a table
// that names a fuzz-only class holding every field form, every list encoding
// and lists of itself, so that the list and frame readers are reached before
// the real list answers exist.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "j2c/DOBase.h"
#include "j2c/DOClass.h"
#include "j2c/INInstantiator.h"
#include "j2c/INSerializer.h"
#include "j2c/IOSerializer.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Log.h"

namespace {

class FuzzAll : public DOBase {
public:
    static const DOClass& Class() {
        static const DOClass c(
            "FuzzAll", 1, &DOBase::Class(), DOClass::factory<FuzzAll>,
            {
                {"text", DOWire::Value, DOHeld::Text, &FuzzAll::text_},
                {"flag", DOWire::Bool, DOHeld::SharedBox, &FuzzAll::flag_},
                {"small", DOWire::Int8, DOHeld::Plain, &FuzzAll::small_},
                {"short", DOWire::Int16, DOHeld::Boxed, &FuzzAll::short_},
                {"int", DOWire::Int32, DOHeld::Plain, &FuzzAll::int_},
                {"long", DOWire::Int64, DOHeld::Boxed, &FuzzAll::long_},
                {"amount", DOWire::Float64, DOHeld::Boxed, &FuzzAll::amount_},
                {"date", DOWire::Date, DOHeld::DateNoneWhenZero, &FuzzAll::date_},
                {"amount", DOWire::Bool, DOHeld::NoneFlag, &FuzzAll::amount_},
                {"framed", DOWire::FramedList, DOHeld::List, &FuzzAll::framed_, &FuzzAll::Class},
                {"orNone", DOWire::FramedListOrNone, DOHeld::List, &FuzzAll::orNone_, &FuzzAll::Class},
                {"long", DOWire::LongFramedList, DOHeld::List, &FuzzAll::longList_, &FuzzAll::Class},
                {"inline", DOWire::LongInlineList, DOHeld::List, &FuzzAll::inline_, &FuzzLeaf},
                {"texts", DOWire::TextList, DOHeld::List, &FuzzAll::texts_},
            });
        return c;
    }
    const DOClass& doClass() const override { return Class(); }

    static const DOClass& FuzzLeaf() {
        static const DOClass c("FuzzLeaf", 2, &DOBase::Class(), DOClass::factory<FuzzAll::Leaf>,
                               {
                                   {"text", DOWire::Value, DOHeld::Text, &Leaf::text_},
                                   {"date", DOWire::Date, DOHeld::DateNoneWhenNotPositive, &Leaf::date_},
                               });
        return c;
    }
    class Leaf : public DOBase {
    public:
        const DOClass& doClass() const override { return FuzzLeaf(); }
        kv::Value text_, date_;
    };

    kv::Value text_, flag_, small_, short_, int_, long_, amount_, date_;
    kv::Value framed_, orNone_, longList_, inline_, texts_;
};

class FuzzInstantiator : public INInstantiator {
public:
    std::shared_ptr<DOBase> instantiateWithNSString(const std::string& name) override {
        if (name == "FuzzAll") return std::make_shared<FuzzAll>();
        return IOSerializer().instantiateWithNSString(name);
    }
};

void decodeQuietly(const uint8_t* data, size_t size, bool system) {
    try {
        if (system) {
            INSerializer::decodeAnswer(data, size);
        } else {
            static const DOSerialVersionIdTable table = {{1, "FuzzAll"}, {22, "DOGeneral"}, {29, "DOLogin"}};
            INSerializer::setInstantiatorWithINInstantiator(std::make_shared<FuzzInstantiator>());
            INSerializer::decodeAnswerWithHashtable(data, size, table);
        }
    } catch (const kv::Exception&) {
        // Every failure of the decoder is one of ours; anything else escapes
        // and is a finding.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        kv::setLogEcho(false);
        return true;
    }();
    (void)quiet;
    decodeQuietly(data, size, true);
    decodeQuietly(data, size, false);
    return 0;
}
