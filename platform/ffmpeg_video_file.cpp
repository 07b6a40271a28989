/*
 * Decodes one video stream with libavformat and libavcodec through the Decoder struct, which owns
 * every FFmpeg object and frees them in its destructor. Each constructor sets the URL and calls
 * open, which throws Error at the first step that does not succeed. next then pulls one picture
 * through decodeOne and sendNextPacket, takes its luma, turns it by the stream's display rotation
 * and stamps its time. width, height and durationMs read the opened stream, and the constructors
 * guarantee that stream by throwing otherwise.
 */
#include "platform/ffmpeg_video_file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/text/errors.h"
#include "platform/luma_turn.h"

namespace blinkora {

namespace {

std::string ffmpegReason(int code) {
    // The buffer starts zeroed, so the text always ends inside it.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Pictures whose first plane already is 8-bit luma, one byte per pixel: every planar or
// semi-planar 8-bit YUV format and grey. Everything else goes through swscale.
bool lumaIsFirstPlane(AVPixelFormat format) {
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(format);
    // The checks say that plane 0 holds the first component as whole bytes, one per pixel, from
    // its start. NV12 and YUV420P pass; packed YUYV (step 2) and RGB do not.
    return d != nullptr && !(d->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL)) &&
           d->nb_components >= 1 && d->comp[0].plane == 0 && d->comp[0].depth == 8 &&
           d->comp[0].step == 1 && d->comp[0].offset == 0;
}

// Clockwise quarter turns that show the stream's pictures as a player does: its display
// matrix holds the counter-clockwise rotation to apply (FFmpeg's own players turn by it).
int quarterTurnsOf(const AVStream& stream) {
    const auto* matrix = reinterpret_cast<const std::int32_t*>(
        av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr));
    if (matrix == nullptr) {
        return 0;
    }
    const double counterClockwise = av_display_rotation_get(matrix);
    if (std::isnan(counterClockwise)) {
        return 0;
    }
    // Negating makes the count clockwise. A rotation of 90 counter-clockwise gives -1, and ((-1 %
    // 4) + 4) % 4 = 3; -90 gives 1. lround takes angles that are close to a multiple of 90 to the
    // nearest quarter.
    const long turns = std::lround(-counterClockwise / 90.0);
    return static_cast<int>(((turns % 4) + 4) % 4);
}

}  // namespace

struct FfmpegVideoFile::Decoder {
    std::string path;  // as the user gave it, for messages
    std::string url;   // as FFmpeg opens it
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    SwsContext* scaler = nullptr;
    std::vector<std::uint8_t> grey;
    std::vector<std::uint8_t> turned;
    int quarterTurns = 0;
    // Set by open to the chosen stream's index; width, height and durationMs index streams with
    // it.
    int stream = -1;
    // Milliseconds per time-stamp unit: a 1/90000 time base gives about 0.0111 ms.
    double timeBaseMs = 0;
    double lastTimeMs = 0;
    // Used only for frames without a time stamp; 30 frames a second until open finds the stream's
    // average rate.
    double frameStepMs = 1000.0 / 30;
    // Set once the end of the input has been passed to the decoder; from then on it only gives up
    // pictures it still holds.
    bool draining = false;

    ~Decoder() {
        // Each of these FFmpeg free calls accepts null, so a Decoder whose open threw part-way is
        // freed the same way.
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    [[noreturn]] void fail(const std::string& reason) const {
        throw Error("cannot read " + path + ": " + reason);
    }

    void open() {
        // A file name containing "%d" is no image sequence; other formats ignore the option.
        AVDictionary* options = nullptr;
        av_dict_set(&options, "pattern_type", "none", 0);
        int code = avformat_open_input(&format, url.c_str(), nullptr, &options);
        av_dict_free(&options);
        if (code < 0) {
            fail(ffmpegReason(code));
        }
        code = avformat_find_stream_info(format, nullptr);
        if (code < 0) {
            fail("not a video (" + ffmpegReason(code) + ")");
        }
        const AVCodec* decoder = nullptr;
        // AVERROR_DECODER_NOT_FOUND means a video stream exists but this FFmpeg build cannot
        // decode it.
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || decoder == nullptr) {
            fail(stream == AVERROR_DECODER_NOT_FOUND ? "no decoder for its video"
                                                     : "not a video (no picture stream)");
        }
        const AVStream* s = format->streams[stream];
        quarterTurns = quarterTurnsOf(*s);
        codec = avcodec_alloc_context3(decoder);
        // Short-circuit: avcodec_open2 runs only when the context was allocated and filled.
        if (codec == nullptr || avcodec_parameters_to_context(codec, s->codecpar) < 0 ||
            (code = avcodec_open2(codec, decoder, nullptr)) < 0) {
            fail("cannot decode its video (" + ffmpegReason(code) + ")");
        }
        timeBaseMs = 1000.0 * av_q2d(s->time_base);
        // An unknown rate is 0/0 and keeps the default; 25/1 gives 40 ms.
        if (s->avg_frame_rate.num > 0 && s->avg_frame_rate.den > 0) {
            frameStepMs = 1000.0 / av_q2d(s->avg_frame_rate);
        }
        packet = av_packet_alloc();
        frame = av_frame_alloc();
    }

    // Feeds the decoder until it has a picture; false at the end of the stream.
    bool decodeOne() {
        for (;;) {
            // Asking for a picture first lets pictures the decoder already holds come out before
            // more input is sent.
            const int received = avcodec_receive_frame(codec, frame);
            if (received == 0) {
                return true;
            }
            if (received == AVERROR_EOF) {
                return false;
            }
            if (received != AVERROR(EAGAIN)) {
                fail(ffmpegReason(received));
            }
            // EAGAIN after draining means nothing is left, so the loop does not read past the end
            // again.
            if (draining) {
                return false;
            }
            sendNextPacket();
        }
    }

    void sendNextPacket() {
        for (;;) {
            const int read = av_read_frame(format, packet);
            if (read == AVERROR_EOF) {
                draining = true;
                // The null packet puts the decoder into drain mode; later receive calls give up
                // its buffered pictures until AVERROR_EOF.
                avcodec_send_packet(codec, nullptr);
                return;
            }
            if (read < 0) {
                fail(ffmpegReason(read));
            }
            const bool ours = packet->stream_index == stream;
            // Packets of other streams are read and dropped without reaching the decoder.
            const int sent = ours ? avcodec_send_packet(codec, packet) : 0;
            // The packet is unreferenced after sending, since sending does not take ownership of
            // it.
            av_packet_unref(packet);
            // A damaged packet loses a picture, not the rest of the clip.
            if (ours && sent != AVERROR_INVALIDDATA) {
                return;
            }
        }
    }

    double frameTimeMs() {
        const std::int64_t stamp = frame->best_effort_timestamp;
        // Example: a stamp of 3003 with a 1/30000 time base gives 100.1 ms; a missing stamp adds
        // one frame step to the previous time.
        lastTimeMs = stamp == AV_NOPTS_VALUE ? lastTimeMs + frameStepMs
                                             : static_cast<double>(stamp) * timeBaseMs;
        return lastTimeMs;
    }

    LumaFrame luma() {
        const auto pixelFormat = static_cast<AVPixelFormat>(frame->format);
        if (lumaIsFirstPlane(pixelFormat)) {
            // No copy: this points into the decoder's frame, whose row stride (linesize) may
            // exceed the width, and stays valid until the next decode.
            return {frame->data[0], frame->width, frame->height, frame->linesize[0], 0};
        }
        // The cached context is reused while size and format stay the same; the size does not
        // change, so point sampling is enough.
        scaler = sws_getCachedContext(scaler, frame->width, frame->height, pixelFormat,
                                      frame->width, frame->height, AV_PIX_FMT_GRAY8, SWS_POINT,
                                      nullptr, nullptr, nullptr);
        if (scaler == nullptr) {
            fail("cannot convert its pictures to grey");
        }
        // The grey copy is packed tightly, so its stride is the width.
        grey.resize(static_cast<std::size_t>(frame->width) * frame->height);
        std::uint8_t* planes[4] = {grey.data(), nullptr, nullptr, nullptr};
        int strides[4] = {frame->width, 0, 0, 0};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
        return {grey.data(), frame->width, frame->height, frame->width, 0};
    }
};

FfmpegVideoFile::FfmpegVideoFile(const std::string& path) : decoder_(std::make_unique<Decoder>()) {
    // Silences FFmpeg's log for the whole process, so its messages never reach the console.
    av_log_set_level(AV_LOG_QUIET);
    decoder_->path = path;
    // The file protocol named outright: a name such as "pipe:0" or "http://..." stays a file's.
    decoder_->url = "file:" + path;
    decoder_->open();
}

FfmpegVideoFile::FfmpegVideoFile(StandardInput) : decoder_(std::make_unique<Decoder>()) {
    av_log_set_level(AV_LOG_QUIET);
    decoder_->path = "standard input";
    decoder_->url = "pipe:0";
    decoder_->open();
}

FfmpegVideoFile::~FfmpegVideoFile() = default;

bool FfmpegVideoFile::next(LumaFrame& frame) {
    if (!decoder_->decodeOne()) {
        return false;
    }
    // The luma is turned before the time is stamped; both read the frame just decoded.
    frame = turnLuma(decoder_->luma(), decoder_->quarterTurns, decoder_->turned);
    frame.timeMs = decoder_->frameTimeMs();
    return true;
}

int FfmpegVideoFile::width() const {
    const AVCodecParameters* p = decoder_->format->streams[decoder_->stream]->codecpar;
    // An odd number of turns swaps the sides: a 1920 x 1080 stream turned once is 1080 wide.
    return decoder_->quarterTurns % 2 == 0 ? p->width : p->height;
}

int FfmpegVideoFile::height() const {
    const AVCodecParameters* p = decoder_->format->streams[decoder_->stream]->codecpar;
    return decoder_->quarterTurns % 2 == 0 ? p->height : p->width;
}

const std::string& FfmpegVideoFile::name() const {
    return decoder_->path;
}

double FfmpegVideoFile::durationMs() const {
    const AVFormatContext* f = decoder_->format;
    const AVStream* s = f->streams[decoder_->stream];
    if (s->duration != AV_NOPTS_VALUE) {
        return static_cast<double>(s->duration) * decoder_->timeBaseMs;
    }
    // The container's duration is in microseconds (AV_TIME_BASE), so 5,000,000 gives 5000 ms.
    return f->duration != AV_NOPTS_VALUE ? static_cast<double>(f->duration) / 1000.0 : 0.0;
}

}  // namespace blinkora
