/*
 * Inflates and deflates whole buffers in memory through zlib, turning its codes and a failed
 * allocation into eZlibResult. Both directions run the same loop: point the stream at the unread
 * input and the free output, call zlib, advance nIn and nOut by what it used, and grow the buffer
 * when it is full. The work happens in a local buffer that is moved to strOut only on Ok. The
 * input must not be a view of strOut, which is cleared before the input is read.
 */
#include "platform/text/Zlib.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <new>

namespace text {

namespace {

// zlib counts in uInt; larger buffers are fed in slices.
constexpr size_t kMaxSlice = UINT_MAX;

// Where size_t has 64 bits and uInt 32, 5 GiB left gives a first slice of 4294967295 bytes and
// leaves 1073741825 for the next.
uInt Slice(size_t nBytes) { return static_cast<uInt>(std::min(nBytes, kMaxSlice)); }

// The header is checked by hand so that "not a zlib stream" is told apart from damage inside one.
bool HasZlibHeader(std::string_view data) {
  if (data.size() < 2) return false;
  const auto cmf = static_cast<unsigned char>(data[0]);
  const auto flg = static_cast<unsigned char>(data[1]);
  if ((cmf & 0x0f) != 8 || (cmf >> 4) > 7) return false;  // deflate with a window of at most 32 KiB
  // The two bytes, read as a big-endian number, must be a multiple of 31: 78 9C is 30876, or 31 *
  // 996.
  return ((cmf << 8) | flg) % 31 == 0;
}

}  // namespace

const char* ZlibResultText(eZlibResult eResult) {
  switch (eResult) {
    case eZlibResult::Ok:
      return "ok";
    case eZlibResult::NotZlib:
      return "not a zlib stream";
    case eZlibResult::Corrupt:
      return "corrupt zlib stream";
    case eZlibResult::Truncated:
      return "truncated zlib stream";
    case eZlibResult::TooLarge:
      return "zlib stream inflates beyond the allowed size";
    case eZlibResult::OutOfMemory:
      return "out of memory";
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return "unknown zlib result";
}

eZlibResult Inflate(std::string_view compressed, std::string& strOut, size_t nMaxOutput) {
  strOut.clear();
  if (!HasZlibHeader(compressed)) {
    // A lone first byte of a plausible header is the start of a stream cut short.
    const bool bCut = compressed.size() == 1 && (static_cast<unsigned char>(compressed[0]) & 0x0f) == 8;
    return bCut ? eZlibResult::Truncated : eZlibResult::NotZlib;
  }

  // The zeroed allocator fields make zlib use its default allocation functions.
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return eZlibResult::OutOfMemory;

  eZlibResult eResult = eZlibResult::Ok;
  // A failed resize has to be caught here so that inflateEnd below still releases zlib's state.
  try {
    std::string strBuffer;
    // Table texts compress about tenfold; start there and double, never past the bound.
    size_t nCapacity = std::min(nMaxOutput, std::max<size_t>(compressed.size() * 8, 4096));
    // 100 input bytes start with 4096, 10000 with 80000, and a bound of 1000 caps both at 1000. A
    // bound of 0 leaves the buffer empty, so the first pass goes straight to the probe.
    strBuffer.resize(nCapacity);
    size_t nIn = 0;
    size_t nOut = 0;
    for (;;) {
      if (nOut == strBuffer.size()) {
        if (strBuffer.size() >= nMaxOutput) {
          // Full at the bound: only a stream that ends right here fits. Probe with one byte.
          char cProbe = 0;
          stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data() + nIn));
          stream.avail_in = Slice(compressed.size() - nIn);
          stream.next_out = reinterpret_cast<Bytef*>(&cProbe);
          stream.avail_out = 1;
          const int nCode = inflate(&stream, Z_NO_FLUSH);
          nIn = compressed.size() - stream.avail_in;
          // An untouched probe byte at the stream's end means the data fitted exactly and just the
          // end marker or checksum was left to read. If the byte was written, the output is larger
          // than the bound, even if the stream ended with it.
          if (nCode == Z_STREAM_END && stream.avail_out == 1) {
            eResult = nIn == compressed.size() ? eZlibResult::Ok : eZlibResult::Corrupt;
          } else if (stream.avail_out == 0) {
            eResult = eZlibResult::TooLarge;
          } else if (nCode == Z_DATA_ERROR || nCode == Z_NEED_DICT) {
            eResult = eZlibResult::Corrupt;
          } else if (nCode == Z_MEM_ERROR) {
            eResult = eZlibResult::OutOfMemory;
          } else {
            eResult = eZlibResult::Truncated;
          }
          break;
        }
        strBuffer.resize(std::min(nMaxOutput, strBuffer.size() * 2));
      }
      // The pointers are set anew on each pass because a resize may have moved the buffer. The
      // const_cast is for zlib's non-const field type; inflate does not write to its input.
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data() + nIn));
      stream.avail_in = Slice(compressed.size() - nIn);
      stream.next_out = reinterpret_cast<Bytef*>(strBuffer.data() + nOut);
      stream.avail_out = Slice(strBuffer.size() - nOut);
      const uInt nAvailIn = stream.avail_in;
      const uInt nAvailOut = stream.avail_out;
      const int nCode = inflate(&stream, Z_NO_FLUSH);
      nIn += nAvailIn - stream.avail_in;
      nOut += nAvailOut - stream.avail_out;
      if (nCode == Z_STREAM_END) {
        eResult = nIn == compressed.size() ? eZlibResult::Ok : eZlibResult::Corrupt;
        break;
      }
      // Z_NEED_DICT asks for a preset dictionary; none is supplied here, so such a stream counts
      // as corrupt.
      if (nCode == Z_DATA_ERROR || nCode == Z_NEED_DICT) {
        eResult = eZlibResult::Corrupt;
        break;
      }
      if (nCode == Z_MEM_ERROR) {
        eResult = eZlibResult::OutOfMemory;
        break;
      }
      // Z_OK or Z_BUF_ERROR: no progress possible without more input means the input ended early.
      if (nIn == compressed.size() && stream.avail_out != 0) {
        eResult = eZlibResult::Truncated;
        break;
      }
    }
    if (eResult == eZlibResult::Ok) {
      strBuffer.resize(nOut);
      strOut = std::move(strBuffer);
    }
  } catch (const std::bad_alloc&) {
    eResult = eZlibResult::OutOfMemory;
  }
  inflateEnd(&stream);
  return eResult;
}

eZlibResult Deflate(std::string_view data, std::string& strOut, int nLevel) {
  strOut.clear();
  z_stream stream{};
  // Levels out of range are clamped, 12 to 9 and -5 to -1, rather than refused.
  if (deflateInit(&stream, std::clamp(nLevel, -1, 9)) != Z_OK) return eZlibResult::OutOfMemory;
  eZlibResult eResult = eZlibResult::Ok;
  try {
    std::string strBuffer;
    strBuffer.resize(deflateBound(&stream, static_cast<uLong>(data.size())));
    size_t nIn = 0;
    size_t nOut = 0;
    for (;;) {
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + nIn));
      stream.avail_in = Slice(data.size() - nIn);
      // The added 64 makes the buffer grow even from a size of zero.
      if (nOut == strBuffer.size()) strBuffer.resize(strBuffer.size() * 2 + 64);
      stream.next_out = reinterpret_cast<Bytef*>(strBuffer.data() + nOut);
      stream.avail_out = Slice(strBuffer.size() - nOut);
      const uInt nAvailIn = stream.avail_in;
      const uInt nAvailOut = stream.avail_out;
      // True once the rest fits in one slice, and at once for empty input, which still yields a
      // complete stream. nIn never goes back, so after the first Z_FINISH each further call passes
      // it too, as zlib requires.
      const bool bLast = data.size() - nIn == nAvailIn;
      const int nCode = deflate(&stream, bLast ? Z_FINISH : Z_NO_FLUSH);
      nIn += nAvailIn - stream.avail_in;
      nOut += nAvailOut - stream.avail_out;
      if (nCode == Z_STREAM_END) break;
      // Z_OK or Z_BUF_ERROR means that input or output space ran out, so the loop supplies more of
      // it.
      if (nCode != Z_OK && nCode != Z_BUF_ERROR) {
        eResult = eZlibResult::Corrupt;
        break;
      }
    }
    if (eResult == eZlibResult::Ok) {
      strBuffer.resize(nOut);
      strOut = std::move(strBuffer);
    }
  } catch (const std::bad_alloc&) {
    eResult = eZlibResult::OutOfMemory;
  }
  deflateEnd(&stream);
  return eResult;
}

}  // namespace text
