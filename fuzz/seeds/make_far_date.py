#!/usr/bin/env python3
# Writes seeds/property_list/far-date.plist: a registry in the binary form
# whose "Repository.Deposit.Checked" is a date 1e19 seconds after 2001, far
# beyond the 32-bit seconds the reader holds (it reads it as the far end of
# that range, plus a fraction of minus 2147 seconds). Writing such a value
# back once converted a double outside the 32-bit range to an integer. The
# user name pads the file to the 432 bytes of the input that found it.
#
#   python3 fuzz/seeds/make_far_date.py fuzz/seeds/property_list/far-date.plist
import datetime
import plistlib
import struct
import sys

SIZE = 432
FAR = 1e19  # seconds after 2001-01-01


def build(name):
    placeholder = datetime.datetime(2024, 3, 20, 12, 0, 0)
    registry = {
        "ServerUrl": "http://127.0.0.1:8080/kelvad",
        "ServerUrlVisible": True,
        "CacheUsername": True,
        "AutoExchange": False,
        "ChangeSecondPasswordServiceIsAvailable": True,
        "RTGSServiceIsAvailable": True,
        "ACHServiceIsAvailable": True,
        "CardListServiceIsAvailable": True,
        "LoanPaymentIsAvailable": True,
        "CardToDepositTransferServiceIsAvailable": True,
        "Username": name,
        "Repository.Deposit.Checked": placeholder,
    }
    data = plistlib.dumps(registry, fmt=plistlib.FMT_BINARY, sort_keys=True)
    # A date object is the marker 0x33 and a big-endian double of seconds after 2001.
    seconds = (placeholder - datetime.datetime(2001, 1, 1)).total_seconds()
    old = b"\x33" + struct.pack(">d", seconds)
    assert data.count(old) == 1
    return data.replace(old, b"\x33" + struct.pack(">d", FAR))


def main():
    for length in range(1, 40):
        data = build("h" * length)
        if len(data) == SIZE:
            with open(sys.argv[1], "wb") as out:
                out.write(data)
            return
    sys.exit("no user name gives %d bytes" % SIZE)


if __name__ == "__main__":
    main()
