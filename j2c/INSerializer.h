#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "j2c/DOSerialVersionIds.h"
#include "platform/foundation/Value.h"

class DOBase;
class INInstantiator;
class J2CDataInputStream;

// The tagged-value decoder. A tagged value is: version (int8; above 1 logs
// "WARNING: Version Incompatability"), null flag (bool), tag (int8), for tag 0
// the class by header mode, then the payload. Objects read their own fields
// (DOBase::readWithJ2CDataInputStream).
//
// What a tag decodes to: 0 an object (kv::Value holding the DOBase), 3 to 6 an
// integer of 8, 16, 32 or 64 bits, 7 and 8 a real of 32 or 64 bits, 9 a text,
// 11 a character, 12 a bool, 13 a kv::Date. Other tags raise J2CIOException
// "Unknown type: %d".
class INSerializer {
public:
    static constexpr int HEADER_TYPE_NOTHING = 0;
    static constexpr int HEADER_TYPE_CLASSNAME = 1;
    static constexpr int HEADER_TYPE_SERIAL_VERSION_ID = 2;
    // The tag of a text (9 above), what most value fields hold.
    static constexpr int8_t TAG_TEXT = 9;

    // Tagged objects may enclose each other this deep; deeper fails the decode.
    static constexpr int kMaximumNesting = 64;
    // Element frames may enclose each other this deep. A 32767-byte frame
    // could hold some 5,400 levels, and every level is a turn of recursion;
    // real answers nest a few.
    static constexpr int kMaximumFrameNesting = 1000;

    // The process-wide instantiator (none at start).
    static void setInstantiatorWithINInstantiator(std::shared_ptr<INInstantiator> instantiator);
    static void set_instantiatorWithINInstantiator(std::shared_ptr<INInstantiator> instantiator);
    static std::shared_ptr<INInstantiator> _instantiator();

    // One tagged value, class by name (every `value` field).
    static kv::Value deserializeWithJ2CDataInputStream(J2CDataInputStream& in);
    // One tagged value, class by serial-version id (the answer's top value).
    static kv::Value deserializeWithJ2CDataInputStreamWithHashtable(J2CDataInputStream& in,
                                                                    const DOSerialVersionIdTable* table);
    // The general reader behind the two above: header mode, id table or none,
    // class name or none.
    static kv::Value deserializeWithJ2CDataInputStreamWithCharWithHashtableWithNSString(
        J2CDataInputStream& in, int mode, const DOSerialVersionIdTable* table, const std::string* className);

    // Reads one element frame (int16 length, then that many bytes) into
    // element. Stream errors inside the frame are dropped: the element keeps
    // what it read before. Every other error leaves the decode.
    static void readElementOfArrayWithJ2CDataInputStream(J2CDataInputStream& in, DOBase& element);

    // The answer decode: skips the leading byte of the decrypted answer and
    // reads one tagged value by serial-version id with the system's id table
    // and a new IOSerializer as instantiator. Answers none when that value is
    // none; raises when it is no data object, and passes on every error of
    // the reader and the decoder (J2CIOException and its family, the
    // J2CRuntimeErrors.h errors), each naming the byte of the answer where it
    // happened (J2CException::byteOffset). Bytes after the value are not read.
    static std::shared_ptr<DOBase> decodeAnswer(const uint8_t* data, size_t length);
    static std::shared_ptr<DOBase> decodeAnswer(const std::vector<uint8_t>& answer);
    // The same with any id table and the instantiator installed now (tests
    // and tools).
    static std::shared_ptr<DOBase> decodeAnswerWithHashtable(const uint8_t* data, size_t length,
                                                             const DOSerialVersionIdTable& table);
};
