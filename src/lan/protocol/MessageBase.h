#pragma once

namespace Zelvat {

class NetworkReader;
class NetworkWriter;

// A message of the LAN transport: it writes its body and reads it back.
class MessageBase {
public:
    virtual ~MessageBase() = default;
    virtual void Serialize(NetworkWriter& writer) const = 0;
    virtual void Deserialize(NetworkReader& reader) = 0;
};

}  // namespace Zelvat
