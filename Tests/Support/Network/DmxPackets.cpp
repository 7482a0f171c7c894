/*
 * Builds Art-Net and sACN packets byte by byte, so that tests can feed receivers exact input.
 */
#include "Tests/Support/Network/DmxPackets.h"

namespace Tests {

ByteVector ArtDmx(std::uint16_t portAddress, std::uint8_t sequence, const ByteVector& levels) {
    ByteBuilder packet;
    // Art-Net mixes byte orders: the opcode and port address go low byte first, the version and
    // length high byte first.
    packet.CString("Art-Net").U16(0x5000).U16BE(14).U8(sequence).U8(0).U16(portAddress);
    return packet.U16BE(static_cast<std::uint16_t>(levels.size())).Raw(levels).Bytes();
}

ByteVector ArtPoll(std::uint8_t flags) {
    return ByteBuilder().CString("Art-Net").U16(0x2000).U16BE(14).U8(flags).U8(0).Bytes();
}

ByteVector SacnPacket::Bytes() const {
    // Each sACN layer states its length from that field to the end of the packet, below flags of
    // 0x7 in the top four bits. With 512 levels the outermost is 0x7000 + 110 + 512 = 0x726E.
    const auto withLevels = [&](std::size_t size) { return static_cast<std::uint16_t>(size + Levels.size()); };
    ByteBuilder packet;
    packet.U16BE(16).U16BE(0).Text("ASC-E1.17").Fill(3).U16BE(withLevels(0x7000 + 110)).U32BE(4).Fill(16, Source);
    packet.U16BE(withLevels(0x7000 + 88)).U32BE(2).Fill(64).U8(Priority).U16BE(0).U8(Sequence).U8(Options);
    packet.U16BE(Universe);
    // The last count includes the start code, so 512 levels give 513.
    packet.U16BE(withLevels(0x7000 + 11)).U8(2).U8(0xA1).U16BE(0).U16BE(1).U16BE(withLevels(1));
    return packet.U8(StartCode).Raw(Levels).Bytes();
}

} // namespace Tests
