// web_loader.cpp: the worker's transfers through libcurl, the folder reads, and the checks every load passes.
#include "platform/web_loader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>
#include <utility>

#include "platform/curl_library.h"
#include "platform/picture_decoder.h"

namespace platform {

using engine::LoadEvent;
using engine::LoadKind;

// A transfer is built on the calling thread and handed over through m_queued; from then on the
// worker alone touches it. Its unique_ptr may move between containers, but the object stays where
// it is, because libcurl keeps its address for the callbacks and for CURLINFO_PRIVATE.
struct WebLoader::Transfer {
    WebLoader* owner = nullptr;
    std::uint64_t request = 0;
    LoadKind kind = LoadKind::Text;
    std::string address;
    std::size_t limit = 0;
    std::string body;
    // Starts at -1, which no byte count equals, so the first report is posted even when it says 0
    // bytes.
    curl_off_t reported = -1;
    const CurlLibrary* curl = nullptr;
    CURL* easy = nullptr;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    // A handle exists only once configure has run, so a transfer still queued at shutdown calls
    // nothing in libcurl. A handle that was added to the multi must be removed from it before this
    // runs, as drop and the end of work do.
    ~Transfer() {
        if (easy) curl->easyCleanup(easy);
    }
};

namespace {

bool startsWithWebScheme(const std::string& source) {
    return source.starts_with("http://") || source.starts_with("https://");
}

// Whole UTF-8 sequences only (no overlong forms, no surrogates), and no control characters but line breaks and tabs.
bool isShowableText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            if ((lead < 0x20 && lead != '\n' && lead != '\r' && lead != '\t') || lead == 0x7F) return false;
            ++i;
            continue;
        }
        // Continuation bytes (0x80 to 0xBF) and the leads 0xC0 and 0xC1, which could only start
        // overlong forms, get length 0 and are refused. So is a sequence cut off by the end of the
        // text.
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || lead > 0xF4 || i + length > text.size()) return false;
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for two, three or four bytes.
        // For E2 82 AC the code goes 0x02, 0x82, 0x20AC.
        std::uint32_t code = lead & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        // The smallest code that needs each length, indexed by length. E0 80 80 yields 0, below
        // 0x800, and is refused as overlong; ED A0 80 yields 0xD800, a surrogate.
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

// The end is cut first, so a text of blanks alone is already empty when the front is searched. "
// hi \n" becomes " hi", then "hi".
std::string trimmed(std::string text) {
    const auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    text.erase(text.begin(), first);
    return text;
}

LoadEvent failed(std::uint64_t request) {
    LoadEvent event;
    event.request = request;
    event.type = LoadEvent::Type::Failed;
    return event;
}

LoadEvent progress(std::uint64_t request, std::uint64_t loaded, std::uint64_t total) {
    LoadEvent event;
    event.request = request;
    event.loadedBytes = loaded;
    event.totalBytes = total;
    return event;
}

// Runs on the worker inside multiPerform. The check comes before the append, so the body never
// outgrows the limit: with 2048 allowed and 2000 held, 48 more bytes fit and 49 end the transfer.
// It also covers servers that announce no size.
std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<WebLoader::Transfer*>(user);
    const std::size_t bytes = size * count;
    // Returning less than was given ends the transfer as a failure.
    if (transfer->body.size() + bytes > transfer->limit) return 0;
    transfer->body.append(data, bytes);
    return bytes;
}

// A source of "base" or "base/" with the path "a.txt" gives "base/a.txt" either way.
std::string joined(const std::string& source, const std::string& path) {
    return source.ends_with('/') ? source + path : source + '/' + path;
}

} // namespace

// The event starts as failed and turns into a completed one only when the check passes, so a
// refused load needs no branch of its own. Text is checked before it is trimmed, and an empty text
// passes.
LoadEvent finishLoad(std::uint64_t request, LoadKind kind, std::string bytes) {
    LoadEvent event = failed(request);
    if (kind == LoadKind::Picture) {
        if (auto picture = decodePicture(bytes)) {
            event.type = LoadEvent::Type::Completed;
            event.picture = std::make_shared<const engine::Bitmap>(std::move(*picture));
        }
    } else if (isShowableText(bytes)) {
        event.type = LoadEvent::Type::Completed;
        event.text = trimmed(std::move(bytes));
    }
    return event;
}

WebLoader::WebLoader(std::string source, LoadLimits limits)
    : m_source(std::move(source)), m_remote(startsWithWebScheme(m_source)), m_limits(limits) {}

// At the first network load, not before: a game whose player never opens the exit panel maps no libcurl.
void WebLoader::openNetwork() {
    // Set before the outcome is known, so a library that would not open is tried once and later
    // requests fail straight away.
    m_networkOpened = true;
    m_curl = CurlLibrary::open();
    if (!m_curl) return;
    m_curl->globalInit(CURL_GLOBAL_DEFAULT);
    m_multi = m_curl->multiInit();
}

// The order matters: raise the flag under the lock, wake the worker out of multiPoll, join it, and
// only then free the multi. The worker removes its handles and cleans them up before it ends, so
// none is left when multiCleanup runs. m_multi is set only if m_curl is, so testing it covers
// both.
WebLoader::~WebLoader() {
    if (!m_remote) return;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    if (m_multi) m_curl->multiWakeup(m_multi);
    if (m_worker.joinable()) m_worker.join();
    if (m_multi) m_curl->multiCleanup(m_multi);
    if (m_curl) m_curl->globalCleanup();
}

// Numbers count up from 1 and are not reused. A request is live before anything can fail, so even
// an immediate failure reaches the caller through takeEvents and not through the return value.
std::uint64_t WebLoader::start(const std::string& path, LoadKind kind) {
    const std::uint64_t request = ++m_last;
    m_live.insert(request);
    if (!m_remote) {
        m_folderReads.push_back({request, path, kind});
        return request;
    }
    if (!m_networkOpened) openNetwork();
    if (!m_multi) {
        post(failed(request));
        return request;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->owner = this;
    transfer->curl = m_curl.get();
    transfer->request = request;
    transfer->kind = kind;
    transfer->address = joined(m_source, path);
    transfer->limit = kind == LoadKind::Picture ? m_limits.pictureBytes : m_limits.textBytes;
    {
        std::lock_guard lock(m_mutex);
        m_queued.push_back(std::move(transfer));
    }
    // The worker starts with the first queued transfer and serves the later ones too; the wakeup
    // spares them the rest of a poll that may last a second.
    if (!m_worker.joinable()) m_worker = std::thread([this] { work(); });
    m_curl->multiWakeup(m_multi);
    return request;
}

// Leaving m_live is what silences the request at once; telling the worker only stops the transfer.
// A number that has already finished, or was never started, does no harm, since drop ignores what
// is not running.
void WebLoader::cancel(std::uint64_t request) {
    m_live.erase(request);
    std::erase_if(m_folderReads, [request](const FolderRead& read) { return read.request == request; });
    if (!m_remote) return;
    {
        std::lock_guard lock(m_mutex);
        m_cancelled.push_back(request);
    }
    if (m_multi) m_curl->multiWakeup(m_multi);
}

std::vector<LoadEvent> WebLoader::takeEvents() {
    std::vector<LoadEvent> arrived;
    // The list is emptied before the reads, so each folder request is read once. The files are
    // read on the calling thread, without the lock.
    for (const FolderRead& read : std::exchange(m_folderReads, {}))
        readFromFolder(read, arrived);
    {
        std::lock_guard lock(m_mutex);
        std::move(m_events.begin(), m_events.end(), std::back_inserter(arrived));
        m_events.clear();
    }
    // A request cancelled while its events were on their way has none handed over.
    std::vector<LoadEvent> out;
    for (LoadEvent& event : arrived) {
        if (!m_live.contains(event.request)) continue;
        // A completed or failed event ends the request, so anything that came after it under the
        // same number would be dropped.
        if (event.type != LoadEvent::Type::Progress) m_live.erase(event.request);
        out.push_back(std::move(event));
    }
    return out;
}

void WebLoader::readFromFolder(const FolderRead& read, std::vector<LoadEvent>& out) const {
    // Anything that names a scheme other than http or https is no folder: it loads nothing.
    if (m_source.empty() || m_source.find("://") != std::string::npos) {
        out.push_back(failed(read.request));
        return;
    }
    const std::filesystem::path file = std::filesystem::path(m_source) / read.path;
    const std::size_t limit = read.kind == LoadKind::Picture ? m_limits.pictureBytes : m_limits.textBytes;
    std::error_code error;
    // A missing file or a directory sets the error code instead of throwing. The size is compared
    // before the buffer is allocated, so an oversized file costs no memory; one exactly at the
    // limit passes.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || size > limit || !in) {
        out.push_back(failed(read.request));
        return;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // Fails when fewer bytes arrive than the size promised, for instance because the file shrank
    // in between.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        out.push_back(failed(read.request));
        return;
    }
    out.push_back(progress(read.request, size, size));
    out.push_back(finishLoad(read.request, read.kind, std::move(bytes)));
}

void WebLoader::post(LoadEvent event) {
    std::lock_guard lock(m_mutex);
    m_events.push_back(std::move(event));
}

namespace {

// Posts only when the byte count has changed, since libcurl also calls this while nothing arrives.
// An unknown total comes as 0 and is passed on as 0. Returning 0 lets the transfer go on.
int reportProgress(void* user, curl_off_t total, curl_off_t loaded, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<WebLoader::Transfer*>(user);
    if (loaded != transfer->reported) {
        transfer->reported = loaded;
        transfer->owner->postProgress(transfer->request, static_cast<std::uint64_t>(loaded),
                                      static_cast<std::uint64_t>(std::max<curl_off_t>(total, 0)));
    }
    return 0;
}

// Nothing the server sends decides where the load goes but a redirect, and that only to http or https; no
// cookies, no stored passwords, no compressed bodies that could unpack past the limit.
bool configure(WebLoader::Transfer& t, const LoadLimits& limits) {
    t.easy = t.curl->easyInit();
    if (!t.easy) return false;
    CURL* e = t.easy;
    t.curl->easySetopt(e, CURLOPT_URL, t.address.c_str());
    t.curl->easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    t.curl->easySetopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    t.curl->easySetopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    t.curl->easySetopt(e, CURLOPT_MAXREDIRS, 3L);
    // An HTTP status of 400 or more then ends as a failure, so an error page is never taken for
    // the text that was asked for.
    t.curl->easySetopt(e, CURLOPT_FAILONERROR, 1L);
    // Keeps libcurl from using signals for its timeouts, which would be unsafe in a program with
    // several threads.
    t.curl->easySetopt(e, CURLOPT_NOSIGNAL, 1L);
    t.curl->easySetopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    t.curl->easySetopt(e, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    t.curl->easySetopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // The option counts whole seconds and 0 would switch the stall check off, hence the floor of
    // 1: 8000 ms gives 8, 500 ms gives 1.
    t.curl->easySetopt(e, CURLOPT_LOW_SPEED_TIME, std::max(1L, limits.stallTimeoutMs / 1000));
    // Refuses a body whose announced size is too large before it is fetched; receive still counts
    // the bytes that do arrive.
    t.curl->easySetopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limit));
    t.curl->easySetopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    t.curl->easySetopt(e, CURLOPT_USERAGENT, "nabih");
    t.curl->easySetopt(e, CURLOPT_WRITEFUNCTION, receive);
    t.curl->easySetopt(e, CURLOPT_WRITEDATA, &t);
    // Progress reports are off by default, and reportProgress would not be called without this.
    t.curl->easySetopt(e, CURLOPT_NOPROGRESS, 0L);
    t.curl->easySetopt(e, CURLOPT_XFERINFOFUNCTION, reportProgress);
    t.curl->easySetopt(e, CURLOPT_XFERINFODATA, &t);
    t.curl->easySetopt(e, CURLOPT_PRIVATE, &t);
    return true;
}

} // namespace

void WebLoader::postProgress(std::uint64_t request, std::uint64_t loaded, std::uint64_t total) {
    post(progress(request, loaded, total));
}

void WebLoader::work() {
    std::map<std::uint64_t, std::unique_ptr<Transfer>> running;
    // The handle leaves the multi first, because erasing the entry destroys the transfer and
    // cleans the handle up.
    const auto drop = [this, &running](std::uint64_t request) {
        if (auto it = running.find(request); it != running.end()) {
            m_curl->multiRemoveHandle(m_multi, it->second->easy);
            running.erase(it);
        }
    };
    // Each round takes over the new work under the lock and then runs without it. The callbacks
    // inside multiPerform lock m_mutex themselves through post, so holding it across that call
    // would deadlock.
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> queued;
        std::vector<std::uint64_t> cancelled;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping) break;
            queued.swap(m_queued);
            cancelled.swap(m_cancelled);
        }
        for (auto& transfer : queued) {
            const std::uint64_t request = transfer->request;
            // A transfer that fails here stays in `queued` and is freed at the end of the round.
            if (!configure(*transfer, m_limits) || m_curl->multiAddHandle(m_multi, transfer->easy) != CURLM_OK)
                post(failed(request));
            else
                running[request] = std::move(transfer);
        }
        // Comes after the queued ones are added, so a request started and cancelled between two
        // rounds is found in `running` and dropped. The other way round it would run to its end.
        for (std::uint64_t request : cancelled)
            drop(request);
        int active = 0;
        m_curl->multiPerform(m_multi, &active);
        int left = 0;
        while (CURLMsg* message = m_curl->multiInfoRead(m_multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            m_curl->easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            if (!transfer) continue;
            // Copied out because drop frees the transfer. The drop comes last, as the message is
            // no longer valid once its handle has been removed.
            const std::uint64_t request = transfer->request;
            post(message->data.result == CURLE_OK ? finishLoad(request, transfer->kind, std::move(transfer->body))
                                                  : failed(request));
            drop(request);
        }
        // Sleeps until a socket is ready, a wakeup comes or a second has passed. A wakeup sent
        // before the call is remembered, so work queued just after the swap above does not wait.
        m_curl->multiPoll(m_multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [request, transfer] : running)
        m_curl->multiRemoveHandle(m_multi, transfer->easy);
}

} // namespace platform
