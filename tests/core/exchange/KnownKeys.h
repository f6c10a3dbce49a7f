/*
 * Fixed test inputs for IOCryptographer: hex points, an encoded public key, derived-value strings
 * and two 32-byte scalars. clientCryptographer() combines the client scalar with kServerPointHex.
 */
#pragma once

#include <memory>
#include <string>

#include "src/Core/Exchange/InterOp/Cryptography/IOCryptographer.h"
#include "tests/support/TestSupport.h"

// The test-only keys whose derived values were checked independently.
namespace knownkeys {

inline const char* kServerPointHex = "03D65A93977CAA3D1B081852FF57A79E465F1660577304BAEAD505DD3A48589CF3";
inline const char* kClientPointHex = "020217E617F0B6443928278F96999E69A23A4F2C152BDF6D6CDF66E5B80282D4ED";
inline const char* kClientPublicKey = "AgIX5hfwtkQ5KCePlpmeaaI6TywVK99tbN9m5bgCgtTt";
inline const char* kEcdhX = "ccfc261f58193c98ca4ad4a53bbac6f0ee29bc4d48438090446908622ca79af6";
inline const char* kAesKey = "b6ae62eb0a5a6b5c3a885aaff6478a7f";

// Each scalar is 32 copies of one byte, so every call returns equal bytes.
inline kv::Bytes clientScalar() { return kv::Bytes(32, 0x11); }
inline kv::Bytes serverScalar() { return kv::Bytes(32, 0x22); }

inline std::shared_ptr<IOCryptographer> clientCryptographer() {
    // Each call builds a new cryptographer from the same inputs, so tests get the same key state
    // without sharing one object.
    return IOCryptographer::initWithPrivateKey(clientScalar(), kServerPointHex);
}

}  // namespace knownkeys
