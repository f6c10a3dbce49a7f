#pragma once

class J2CDataInputStream;

// What the decoder needs of a data object: it reads its own fields.
class INExternalizable {
public:
    virtual ~INExternalizable() = default;
    virtual void readWithJ2CDataInputStream(J2CDataInputStream& in) = 0;
};
