/*
 * One device per process, made on first use; reset() restores a phone with system "7.0".
 */
#include "platform/ui/Device.h"

namespace kv::ui {

Device& Device::Current() {
    static Device device;
    return device;
}

void Device::reset() {
    idiom_ = Idiom::Phone;
    systemVersion_ = "7.0";
}

}  // namespace kv::ui
