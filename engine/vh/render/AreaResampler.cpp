#include "vh/render/AreaResampler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace vh {

namespace {

// Which source pixels of one axis each target pixel covers, and how much of each.
struct Footprint {
    std::vector<int> first;    // first source pixel of each target pixel
    std::vector<int> start;    // where its shares begin in `share`; one more entry closes the last
    std::vector<float> share;  // covered fraction of each source pixel over the target's width: sums to 1
};

Footprint footprintOf(int srcLength, int dstLength) {
    Footprint footprint;
    const double step = static_cast<double>(srcLength) / dstLength;  // source pixels per target pixel
    for (int i = 0; i < dstLength; ++i) {
        const double from = i * step;
        const double to = i + 1 == dstLength ? srcLength : (i + 1) * step;
        const int firstPixel = static_cast<int>(std::floor(from));
        const int endPixel = std::min(srcLength, static_cast<int>(std::ceil(to)));
        footprint.first.push_back(firstPixel);
        footprint.start.push_back(static_cast<int>(footprint.share.size()));
        for (int j = firstPixel; j < endPixel; ++j) {
            const double covered = std::min(to, j + 1.0) - std::max(from, static_cast<double>(j));
            footprint.share.push_back(static_cast<float>(covered / (to - from)));
        }
    }
    footprint.start.push_back(static_cast<int>(footprint.share.size()));
    return footprint;
}

// One source row shrunk along x into `out` (dstW x 4 floats): colour premultiplied by alpha, then alpha.
void resampleRow(const uint8_t* row, const Footprint& across, std::vector<float>& out) {
    const int dstW = static_cast<int>(across.first.size());
    for (int x = 0; x < dstW; ++x) {
        float sum[4] = {0, 0, 0, 0};
        const uint8_t* pixel = row + static_cast<ptrdiff_t>(across.first[x]) * 4;
        for (int k = across.start[x]; k < across.start[x + 1]; ++k, pixel += 4) {
            if (pixel[3] == 0) {
                continue;  // adds nothing: most of a sheet is clear
            }
            const float weight = across.share[k] * pixel[3];
            sum[0] += weight * pixel[0];
            sum[1] += weight * pixel[1];
            sum[2] += weight * pixel[2];
            sum[3] += weight;
        }
        std::copy(sum, sum + 4, out.begin() + x * 4);
    }
}

// sum += weight x row over `pixels` pixels of four floats; written a pixel at a time so that the
// compiler does the four lanes in one vector step.
void addWeighted(float* __restrict sum, const float* __restrict row, float weight, int pixels) {
    for (int x = 0; x < pixels; ++x, sum += 4, row += 4) {
        sum[0] += weight * row[0];
        sum[1] += weight * row[1];
        sum[2] += weight * row[2];
        sum[3] += weight * row[3];
    }
}

// `value` (never negative) rounded half away from zero, as std::lround does, and clamped to 0..255; the
// difference from its truncation is exact for every float below 2^24, so the result is lround's.
uint8_t toByte(float value) {
    long rounded = static_cast<long>(value);
    if (value - static_cast<float>(rounded) >= 0.5f) {
        ++rounded;
    }
    return static_cast<uint8_t>(std::min(rounded, 255L));
}

// Source rows shrunk along x, kept while the target rows still need them: a source row straddling two
// target rows is shrunk once, not once for each. Rows are asked for in ascending order.
class ShrunkRows {
  public:
    ShrunkRows(const uint8_t* src, int srcPitch, const Footprint& across)
        : _src(src), _pitch(srcPitch), _across(&across) {}

    // Source row `index` shrunk along x (dstW x 4 floats); valid until a row two or more further on is
    // asked for.
    const std::vector<float>& row(int index) {
        for (Slot& slot : _slots) {
            if (slot.index == index) {
                return slot.values;
            }
        }
        Slot& oldest = _slots[0].index < _slots[1].index ? _slots[0] : _slots[1];
        oldest.values.resize(_across->first.size() * 4);
        resampleRow(_src + static_cast<ptrdiff_t>(index) * _pitch, *_across, oldest.values);
        oldest.index = index;
        return oldest.values;
    }

  private:
    struct Slot {
        int index = -1;
        std::vector<float> values;
    };

    const uint8_t* _src;
    int _pitch;
    const Footprint* _across;  // plain link, outlives this
    Slot _slots[2];
};

}  // namespace

void AreaResampler::resample(const uint8_t* src, int srcW, int srcH, int srcPitch, int dstW, int dstH,
                             std::vector<uint8_t>& dst) {
    const Footprint across = footprintOf(srcW, dstW);
    const Footprint down = footprintOf(srcH, dstH);
    dst.assign(static_cast<size_t>(dstW) * dstH * 4, 0);
    ShrunkRows rows(src, srcPitch, across);
    std::vector<float> sum(static_cast<size_t>(dstW) * 4);
    for (int y = 0; y < dstH; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        int sourceRow = down.first[y];
        for (int k = down.start[y]; k < down.start[y + 1]; ++k, ++sourceRow) {
            addWeighted(sum.data(), rows.row(sourceRow).data(), down.share[k], dstW);
        }
        uint8_t* out = dst.data() + static_cast<size_t>(y) * dstW * 4;
        for (int x = 0; x < dstW; ++x, out += 4) {
            const float* s = &sum[static_cast<size_t>(x) * 4];
            if (s[3] <= 0) {
                continue;  // wholly transparent: stays transparent black
            }
            out[0] = toByte(s[0] / s[3]);
            out[1] = toByte(s[1] / s[3]);
            out[2] = toByte(s[2] / s[3]);
            out[3] = toByte(s[3]);
        }
    }
}

}  // namespace vh
