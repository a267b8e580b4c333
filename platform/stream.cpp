#include "platform/stream.h"

#include <cstring>

namespace platform {

namespace {
uint32_t readLittle(const uint8_t* p, size_t count) {
    uint32_t value = 0;
    for (size_t i = count; i-- > 0;) value = value << 8 | p[i];
    return value;
}

void appendLittle(std::vector<uint8_t>& out, size_t count, uint32_t value) {
    for (size_t i = 0; i < count; ++i, value >>= 8) out.push_back(static_cast<uint8_t>(value & 0xFF));
}
}  // namespace

void ByteReader::seek(size_t position) {
    if (position > bytes_.size()) {
        position_ = bytes_.size();
        ok_ = false;
        return;
    }
    position_ = position;
}

bool ByteReader::take(size_t count) {
    if (count <= remaining()) return true;
    position_ = bytes_.size();
    ok_ = false;
    return false;
}

int ByteReader::ReadByte() { return take(1) ? bytes_[position_++] : 0; }

int ByteReader::ReadShort() {
    if (!take(2)) return 0;
    int value = static_cast<int>(readLittle(&bytes_[position_], 2));
    position_ += 2;
    return value;
}

int ByteReader::ReadInt() {
    if (!take(4)) return 0;
    auto value = static_cast<int32_t>(readLittle(&bytes_[position_], 4));
    position_ += 4;
    return value;
}

float ByteReader::ReadFloat() {
    if (!take(4)) return 0;
    uint32_t bits = readLittle(&bytes_[position_], 4);
    position_ += 4;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string ByteReader::ReadString(size_t length) {
    auto bytes = ReadBytes(length);
    return std::string(bytes.begin(), bytes.end());
}

std::span<const uint8_t> ByteReader::ReadBytes(size_t length) {
    if (!take(length)) return {};
    auto view = bytes_.subspan(position_, length);
    position_ += length;
    return view;
}

std::string ByteReader::ReadLine() {
    if (eof()) {
        ok_ = false;
        return {};
    }
    std::string line;
    while (position_ < bytes_.size()) {
        uint8_t c = bytes_[position_++];
        if (c == 10) break;
        if (c != 13) line.push_back(static_cast<char>(c));
    }
    return line;
}

void ByteWriter::WriteByte(int value) { out_.push_back(static_cast<uint8_t>(value & 0xFF)); }

void ByteWriter::WriteShort(int value) { appendLittle(out_, 2, static_cast<uint32_t>(value)); }

void ByteWriter::WriteInt(int value) { appendLittle(out_, 4, static_cast<uint32_t>(value)); }

void ByteWriter::WriteFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    appendLittle(out_, 4, bits);
}

void ByteWriter::WriteString(std::string_view text) { out_.insert(out_.end(), text.begin(), text.end()); }

void ByteWriter::WriteBytes(std::span<const uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }

void ByteWriter::WriteLine(std::string_view text) {
    WriteString(text);
    WriteByte(13);
    WriteByte(10);
}

void ByteWriter::WriteIntAt(size_t offset, int value) {
    if (offset > out_.size() || out_.size() - offset < 4) return;
    auto bits = static_cast<uint32_t>(value);
    for (size_t i = 0; i < 4; ++i, bits >>= 8) out_[offset + i] = static_cast<uint8_t>(bits & 0xFF);
}

}  // namespace platform
