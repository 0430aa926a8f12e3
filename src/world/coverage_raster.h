#pragma once

#include <vector>

namespace lumera {

// Anti-aliased polygon fill: edges add signed area to an accumulation buffer, and a running sum
// along each row turns it into the exact share of each pixel that the polygon covers (non-zero
// rule, clamped to 1). Coordinates are pixels, y down; edges may lie partly outside the buffer.
class CoverageRaster {
  public:
    CoverageRaster(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    void AddEdge(double x0, double y0, double x1, double y1);

    // Hands the covered share (0 to 1) of every pixel of the rows touched since the last call to
    // f(index, coverage), index = y * width + x, and clears the buffer for the next shape.
    template <typename F>
    void Consume(F&& f) {
        for (int y = minRow_; y <= maxRow_; ++y) {
            float* line = acc_.data() + static_cast<std::size_t>(y) * stride_;
            float sum = 0;
            const std::size_t base = static_cast<std::size_t>(y) * width_;
            for (int x = 0; x < width_; ++x) {
                sum += line[x];
                line[x] = 0;
                const float c = sum < 0 ? -sum : sum;
                if (c > 1e-4f)
                    f(base + x, c < 1.0f ? c : 1.0f);
            }
            line[width_] = 0;
            line[width_ + 1] = 0;
        }
        minRow_ = height_;
        maxRow_ = -1;
    }

    bool Empty() const { return minRow_ > maxRow_; }

  private:
    void AddInside(double x0, double y0, double x1, double y1);

    int width_;
    int height_;
    int stride_;
    std::vector<float> acc_;
    int minRow_;
    int maxRow_;
};

}  // namespace lumera
