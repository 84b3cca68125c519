#include "Image/ImageFileFormat.h"

#include "Status/Exception.h"

#include <png.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <string>

namespace dadozur {

namespace {

// Pixel memory is addressed with 32-bit strides and sizes.
constexpr uint64_t maxPixelBytes = std::numeric_limits<int32_t>::max();

// Everything a read or write keeps across libpng's error jump lies here, in
// memory reached through a pointer, so nothing depends on a local variable
// that the jump may have clobbered.
struct PngJob {
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_bytep* rows = nullptr;
    uint8_t* pixels = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    int channels = 0;
    int bitDepth = 0;
    size_t rowBytes = 0;
    char error[256] = "";
};

// libpng reports damaged data here; the jump ends the read or write with
// false instead of the library's default abort.
void onPngError(png_structp png, png_const_charp message)
{
    auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
    std::snprintf(job->error, sizeof job->error, "%s", message ? message : "");
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

bool readPng(FILE* fp, bool grayToRGB, PngJob* job)
{
    job->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, job, &onPngError, &onPngWarning);
    if (!job->png)
        return false;
    job->info = png_create_info_struct(job->png);
    if (!job->info)
        return false;
    if (setjmp(png_jmpbuf(job->png)))
        return false;

    png_init_io(job->png, fp);
    png_set_sig_bytes(job->png, 8);
    png_read_info(job->png, job->info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(job->png, job->info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);

    // Every layout ends as 8- or 16-bit grey, grey-alpha, RGB or RGBA samples.
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(job->png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(job->png);
    if (png_get_valid(job->png, job->info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(job->png);
    if (bitDepth == 16)
        png_set_swap(job->png);
    if (grayToRGB && (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA))
        png_set_gray_to_rgb(job->png);
    double fileGamma = 0.0;
    if (!png_get_gAMA(job->png, job->info, &fileGamma))
        fileGamma = 0.45455;
    png_set_gamma(job->png, 2.2, fileGamma);
    png_set_interlace_handling(job->png);
    png_read_update_info(job->png, job->info);

    job->width = width;
    job->height = height;
    job->channels = png_get_channels(job->png, job->info);
    job->bitDepth = png_get_bit_depth(job->png, job->info);
    job->rowBytes = png_get_rowbytes(job->png, job->info);
    // 16-bit samples become floats: twice the bytes.
    const uint64_t bytes = static_cast<uint64_t>(job->rowBytes) * height * (job->bitDepth == 16 ? 2 : 1);
    if (job->channels < 1 || job->channels > 4 || (job->bitDepth != 8 && job->bitDepth != 16))
        png_error(job->png, "unsupported sample layout");
    if (width > maxPixelBytes || height > maxPixelBytes || bytes > maxPixelBytes)
        png_error(job->png, "image too large");

    job->pixels = static_cast<uint8_t*>(std::malloc(job->rowBytes * height));
    job->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!job->pixels || !job->rows)
        png_error(job->png, "out of memory");
    // The file stores the top row first, the engine the bottom row.
    for (uint32_t r = 0; r < height; ++r)
        job->rows[r] = job->pixels + static_cast<size_t>(height - 1 - r) * job->rowBytes;
    png_read_image(job->png, job->rows);
    png_read_end(job->png, nullptr);
    return true;
}

bool writePng(FILE* fp, const VexaImage* image, int pngColorType, PngJob* job)
{
    job->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, job, &onPngError, &onPngWarning);
    if (!job->png) {
        std::snprintf(job->error, sizeof job->error, "create_write_struct failed");
        return false;
    }
    job->info = png_create_info_struct(job->png);
    if (!job->info) {
        std::snprintf(job->error, sizeof job->error, "create_info_struct failed");
        return false;
    }
    if (setjmp(png_jmpbuf(job->png)))
        return false;

    const Vec2i size = image->getSize();
    png_init_io(job->png, fp);
    png_set_IHDR(job->png, job->info, size.x, size.y, 8, pngColorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(job->png, job->info);

    job->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * (size.y > 0 ? size.y : 1)));
    if (!job->rows)
        png_error(job->png, "out of memory");
    for (int32_t r = 0; r < size.y; ++r)
        job->rows[r] = image->getPixel(0, size.y - 1 - r);
    png_write_image(job->png, job->rows);
    png_write_end(job->png, nullptr);
    return true;
}

void saveMessage(const char* text)
{
    std::cerr << "FilePngImage::save : " << text << std::endl;
}

} // namespace

FilePngImage::FilePngImage(const Url& url, bool grayToRGB) : ImageFileFormat(url)
{
    load((url.getDirectory() + url.getFileName()).c_str(), grayToRGB);
}

bool FilePngImage::load(const char* path, bool grayToRGB)
{
    // Whatever happens below, a failed read leaves no pixels and no type.
    adoptData(nullptr, true);
    setLayout(ColorType::unknown_colortype, 0, 0, 0);
    if (!path)
        return false;
    FILE* fp = std::fopen(path, "rb");
    if (!fp)
        return false;
    png_byte signature[8];
    if (std::fread(signature, 1, 8, fp) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
        std::fclose(fp);
        return false;
    }
    PngJob job;
    const bool ok = readPng(fp, grayToRGB, &job);
    png_destroy_read_struct(job.png ? &job.png : nullptr, job.info ? &job.info : nullptr, nullptr);
    std::free(job.rows);
    std::fclose(fp);
    if (!ok) {
        std::free(job.pixels);
        if (job.error[0])
            std::cerr << "FilePngImage::load : " << path << ": " << job.error << std::endl;
        return false;
    }

    const auto width = static_cast<int32_t>(job.width);
    const auto height = static_cast<int32_t>(job.height);
    if (job.bitDepth == 8) {
        setLayout(job.channels, width, height, static_cast<int32_t>(job.rowBytes));
        adoptData(job.pixels, true);
        return true;
    }
    // 16-bit samples as floats of 0..1.
    const size_t samples = static_cast<size_t>(width) * height * job.channels;
    auto* floats = static_cast<float*>(std::malloc(samples * sizeof(float) + 1));
    if (!floats) {
        std::free(job.pixels);
        return false;
    }
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = job.pixels + static_cast<size_t>(y) * job.rowBytes;
        float* out = floats + static_cast<size_t>(y) * width * job.channels;
        for (int32_t i = 0; i < width * job.channels; ++i) {
            uint16_t word;
            std::memcpy(&word, row + 2 * static_cast<size_t>(i), 2);
            out[i] = word / 65535.0f;
        }
    }
    std::free(job.pixels);
    setLayout(ColorType::L_1x32bit + job.channels - 1, width, height, width * job.channels * 4);
    adoptData(reinterpret_cast<uint8_t*>(floats), true);
    return true;
}

bool FilePngImage::save(const char* path, const VexaImage* image, bool)
{
    if (!image) {
        saveMessage("no image!");
        return false;
    }
    const int32_t type = image->getColorType();
    int pngColorType;
    switch (type) {
    case ColorType::L_1x8bit:
        pngColorType = PNG_COLOR_TYPE_GRAY;
        break;
    case ColorType::LL_2x8bit:
        pngColorType = PNG_COLOR_TYPE_GRAY_ALPHA;
        break;
    case ColorType::rgb_3x8bit:
        pngColorType = PNG_COLOR_TYPE_RGB;
        break;
    case ColorType::rgba_4x8bit:
        pngColorType = PNG_COLOR_TYPE_RGB_ALPHA;
        break;
    default:
        pngColorType = -1;
        break;
    }
    // Checked before anything is created, so an existing file stays as it is.
    if (pngColorType < 0) {
        saveMessage("unsupported color type");
        return false;
    }
    const Vec2i size = image->getSize();
    if (size.x < 1 || size.y < 1 || !image->getData()) {
        saveMessage("no image!");
        return false;
    }

    // Written beside the target and renamed over it once complete.
    std::string temporary = std::string(path ? path : "") + ".XXXXXX";
    const int fd = path ? ::mkstemp(temporary.data()) : -1;
    FILE* fp = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!fp) {
        if (fd >= 0) {
            ::close(fd);
            ::unlink(temporary.c_str());
        }
        saveMessage("cannot open file!");
        return false;
    }
    ::fchmod(fd, 0644);
    PngJob job;
    bool ok = writePng(fp, image, pngColorType, &job);
    png_destroy_write_struct(job.png ? &job.png : nullptr, job.info ? &job.info : nullptr);
    std::free(job.rows);
    ok = std::fflush(fp) == 0 && ::fsync(fd) == 0 && ok;
    ok = std::fclose(fp) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path) == 0)
        return true;
    ::unlink(temporary.c_str());
    if (job.error[0])
        saveMessage(job.error);
    else
        saveMessage("cannot write file!");
    return false;
}

} // namespace dadozur
