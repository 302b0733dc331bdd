/*
 * Sends HTTP requests through libcurl on a background thread and hands the results back on the
 * main thread. send() files the request under an id and passes a plain Transfer to the worker; the
 * worker turns each finished transfer into an Outcome with the same id, and deliverResponses()
 * matches the two and runs the callback. The locked queues are the meeting point of the two
 * threads, so retained objects are touched by the main thread alone. Shutting down stops the
 * worker before the filed requests are released.
 */
#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {

// Holds the reference from new until destroyInstance() releases it.
HttpClient* instance = nullptr;
// Counts the clients made so far, so that the frame hook of a client that is gone stays idle.
unsigned long instanceGeneration = 0;

// A plain copy of what the worker needs of a request; it never sees the request itself.
struct Transfer {
    unsigned long id = 0;
    bool post = false;
    std::string url;
    std::vector<std::string> headers;
    std::vector<char> body;
    // Both limits are copied at send(), so later setter calls leave this transfer alone. curl
    // reads a total of 0 as no limit and a connect limit of 0 as its own default.
    long connectTimeoutMs = 0;
    long totalTimeoutMs = 0;
    std::size_t maxResponseSize = 0;
};

void initialiseCurlOnce()
{
    // Global set-up must precede other curl use and run once per process, while workers may come
    // and go with their clients.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The scheme of "scheme://rest" (RFC 3986: a letter, then letters, digits, "+", "-", "."),
// or "" when the URL starts otherwise, as "127.0.0.1:8080/path" does.
std::string schemeOf(const std::string& url)
{
    std::size_t length = 0;
    while (length < url.size()) {
        const unsigned char c = static_cast<unsigned char>(url[length]);
        const bool allowed = std::isalpha(c) || (length > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!allowed)
            break;
        ++length;
    }
    // The full "://" is required, so "localhost:8080/x" has no scheme: the scan stops at the
    // colon, but ":80" follows instead.
    if (length == 0 || url.compare(length, 3, "://") != 0)
        return "";
    std::string scheme = url.substr(0, length);
    // Schemes ignore case; lowering lets the caller compare "HTTPS" with "https". The URL itself
    // keeps its spelling.
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

bool hasBlankOrControl(const std::string& text)
{
    for (const char c : text) {
        // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for negative values and
        // refused.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f)
            return true;
    }
    return false;
}

bool hasLineBreak(const std::string& line)
{
    // The explicit length 3 puts the zero byte into the search set. A zero byte would cut the line
    // short at c_str() in configure(), and a line break would split it into further header lines.
    return line.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

// Fills the transfer from the request, or says why the request cannot be sent.
bool prepareTransfer(const HttpRequest& request, Transfer& transfer, std::string& problem)
{
    const std::string& url = request.getUrl();
    if (url.empty()) {
        problem = "the request has no URL";
        return false;
    }
    if (hasBlankOrControl(url)) {
        problem = "the URL contains blanks or control characters";
        return false;
    }
    const std::string scheme = schemeOf(url);
    if (scheme.empty()) {
        transfer.url = "http://" + url;
    } else if (scheme == "http" || scheme == "https") {
        transfer.url = url;
    } else {
        problem = "unsupported URL scheme \"" + scheme + "\"";
        return false;
    }
    for (const std::string& header : request.getHeaders()) {
        if (hasLineBreak(header)) {
            problem = "a header line contains a line break";
            return false;
        }
    }
    transfer.headers = request.getHeaders();
    transfer.post = request.getRequestType() == HttpRequest::Type::Post;
    // A body set on a GET request is left behind here.
    if (transfer.post)
        transfer.body = request.getRequestData();
    return true;
}

// The URL as logged: the query is left out, it may carry what belongs to the player.
std::string urlForLog(const std::string& url)
{
    return url.substr(0, url.find('?'));
}

} // namespace

// The result of one transfer, free of curl and of retained objects so it can cross threads. It is
// built by position in several places, so the order of the first five fields matters.
struct HttpClient::Outcome {
    unsigned long id = 0;
    bool succeed = false;
    long code = HttpResponse::NoReply;
    std::vector<char> data;
    std::string error;
    bool tooLarge = false;  // the server sent more than the client accepts: its fault, not the network's
};

// Owns the transport: one curl multi handle driven by one thread, and the two queues that
// the main thread shares with it.
class HttpClient::Worker {
public:
    Worker();
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void submit(Transfer transfer);
    // Queues an outcome decided on the main thread, behind the transfers finished so far.
    void complete(Outcome outcome);
    std::vector<Outcome> takeFinished();
    std::size_t finishedCount() const;

private:
    // One transfer in progress. curl keeps pointers to this object, its header list, its body and
    // its error buffer, so it lives on the heap and must neither move nor go away before discard()
    // has cleaned up the easy handle.
    struct Active {
        Transfer transfer;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::vector<char> received;
        bool tooLarge = false;
        char error[CURL_ERROR_SIZE] = {};
    };

    void run();
    void start(Transfer transfer);
    bool configure(Active& active);
    void collectFinished();
    Outcome outcomeOf(Active& active, CURLcode result);
    void discard(Active& active);
    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* active);

    // Null when set-up failed; then no thread runs and submit() answers each transfer with a
    // failure itself.
    CURLM* multi_ = nullptr;
    mutable std::mutex mutex_;   // guards submitted_, finished_ and stopping_
    std::vector<Transfer> submitted_;
    std::vector<Outcome> finished_;
    bool stopping_ = false;
    std::unordered_map<CURL*, std::unique_ptr<Active>> active_;   // worker thread only
    // Started in the constructor body, when the other members exist and multi_ is known to be set.
    std::thread thread_;
};

HttpClient::Worker::Worker()
{
    initialiseCurlOnce();
    multi_ = curl_multi_init();
    if (multi_)
        thread_ = std::thread([this] { run(); });
    else
        logError("HTTP client: the transport could not be set up; every request will fail");
}

HttpClient::Worker::~Worker()
{
    if (!multi_)
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set before the wake-up, so the woken loop is sure to see it. Without the wake-up the
        // join could wait out a poll of up to a second.
        stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    thread_.join();
    // Only after the join: run() uses the multi handle until its last discard().
    curl_multi_cleanup(multi_);
}

void HttpClient::Worker::submit(Transfer transfer)
{
    // The failure goes through the finished queue like any other, so the callback still runs from
    // deliverResponses() and not inside send().
    if (!multi_) {
        complete(Outcome{transfer.id, false, HttpResponse::NoReply, {}, "no HTTP transport"});
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        submitted_.push_back(std::move(transfer));
    }
    // curl allows this one multi call from another thread. A wake-up sent before the worker polls
    // makes that poll return at once, so it is not lost.
    curl_multi_wakeup(multi_);
}

void HttpClient::Worker::complete(Outcome outcome)
{
    std::lock_guard<std::mutex> lock(mutex_);
    finished_.push_back(std::move(outcome));
}

std::vector<HttpClient::Outcome> HttpClient::Worker::takeFinished()
{
    std::vector<Outcome> taken;
    std::lock_guard<std::mutex> lock(mutex_);
    // The swap keeps the lock short and leaves an empty queue; callbacks later run without the
    // lock, so they may send.
    taken.swap(finished_);
    return taken;
}

std::size_t HttpClient::Worker::finishedCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_.size();
}

void HttpClient::Worker::run()
{
    for (;;) {
        std::vector<Transfer> arrived;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Checked before new work is taken: transfers still queued at shutdown are dropped
            // unstarted, without an outcome.
            if (stopping_)
                break;
            arrived.swap(submitted_);
        }
        // Runs outside the lock, since start() calls complete() on failure and that locks the
        // same, non-recursive mutex.
        for (Transfer& transfer : arrived)
            start(std::move(transfer));
        int running = 0;
        curl_multi_perform(multi_, &running);
        collectFinished();
        // Returns early for curl's own timers and for curl_multi_wakeup from submit or stop.
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    // Transfers cut off by the stop are cleaned up without an outcome; this must happen while the
    // multi handle still exists.
    for (auto& entry : active_)
        discard(*entry.second);
    active_.clear();
}

void HttpClient::Worker::start(Transfer transfer)
{
    auto active = std::make_unique<Active>();
    active->transfer = std::move(transfer);
    active->easy = curl_easy_init();
    if (!active->easy || !configure(*active) || curl_multi_add_handle(multi_, active->easy) != CURLM_OK) {
        // Whatever step failed, the request still gets an outcome, so its callback runs and its
        // entry on the main thread is released.
        complete(Outcome{active->transfer.id, false, HttpResponse::NoReply, {}, "the transfer could not be started"});
        discard(*active);
        return;
    }
    // Read out first, because active is moved away in the call that needs the key.
    CURL* easy = active->easy;
    active_.emplace(easy, std::move(active));
}

bool HttpClient::Worker::configure(Active& active)
{
    CURL* easy = active.easy;
    const Transfer& transfer = active.transfer;
    for (const std::string& header : transfer.headers) {
        // A failed append returns null and leaves the old list intact. Keeping the result apart
        // preserves that list for discard() to free.
        curl_slist* appended = curl_slist_append(active.headers, header.c_str());
        if (!appended)
            return false;
        active.headers = appended;
    }
    if (transfer.post) {
        // Without this curl holds larger bodies back for a "100 Continue" round trip.
        curl_slist* appended = curl_slist_append(active.headers, "Expect:");
        if (!appended)
            return false;
        active.headers = appended;
    }

    curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for timeouts, which do not mix with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, transfer.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, transfer.totalTimeoutMs);
    // Refuses at once a reply that announces too long a body; receive() catches the others.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.maxResponseSize));
    // curl does not copy this list or the POST body below; both stay in the Active until the
    // transfer is over.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, active.headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &active);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, active.error);
    if (transfer.post) {
        static const char empty[] = "";
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets the body hold zero bytes; otherwise curl would measure it as a C
        // string.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size()));
        // An empty vector may have a null data(), and with a null pointer curl would ask its read
        // callback for the body.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body.empty() ? empty : transfer.body.data());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    return true;
}

std::size_t HttpClient::Worker::receive(char* data, std::size_t size, std::size_t count, void* active)
{
    const std::size_t bytes = size * count;
    Active& receiving = *static_cast<Active*>(active);
    std::vector<char>& received = receiving.received;
    // received never grows past the limit, so the subtraction cannot wrap. With a limit of 10 and
    // 8 bytes held, a piece of 3 exceeds the remaining 2 and is refused whole.
    if (bytes > receiving.transfer.maxResponseSize - received.size()) {
        // Returning less than was given aborts the transfer.
        receiving.tooLarge = true;
        return 0;
    }
    received.insert(received.end(), data, data + bytes);
    return bytes;
}

void HttpClient::Worker::collectFinished()
{
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        auto found = active_.find(message->easy_handle);
        if (found == active_.end())
            continue;
        // Read the result before removing the handle: the message belongs to it.
        const CURLcode result = message->data.result;
        std::unique_ptr<Active> active = std::move(found->second);
        active_.erase(found);
        // Must come before discard(): outcomeOf() still asks the easy handle for the status and
        // reads the error buffer.
        complete(outcomeOf(*active, result));
        discard(*active);
    }
}

HttpClient::Outcome HttpClient::Worker::outcomeOf(Active& active, CURLcode result)
{
    long status = 0;
    curl_easy_getinfo(active.easy, CURLINFO_RESPONSE_CODE, &status);

    Outcome outcome;
    // Only 200 counts. Redirects are not followed, so a 302, like a 204, is delivered as a failure
    // with its code.
    outcome.id = active.transfer.id;
    // A reply cut short (status seen, body incomplete) keeps its status but is no success.
    outcome.succeed = result == CURLE_OK && status == 200;
    // curl gives 0 when no status line arrived. A timeout halfway through the body of a 200 reply
    // keeps 200 here, with succeed false and the partial body.
    outcome.code = status > 0 ? status : HttpResponse::NoReply;
    if (active.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        outcome.tooLarge = true;
        outcome.error = "the reply is longer than the limit of " + std::to_string(active.transfer.maxResponseSize)
                      + " bytes";
        return outcome;
    }
    outcome.data = std::move(active.received);
    // The buffer holds curl's detailed message if it wrote one; the general text for the result
    // code fills in otherwise.
    if (result != CURLE_OK)
        outcome.error = active.error[0] ? active.error : curl_easy_strerror(result);
    else if (status != 200)
        outcome.error = "HTTP status " + std::to_string(status);
    return outcome;
}

void HttpClient::Worker::discard(Active& active)
{
    if (active.easy) {
        // Also reached from start() for a handle that was never added, which curl accepts. The
        // order counts: leave the multi handle, clean up the easy handle, and only then free the
        // header list it points to.
        curl_multi_remove_handle(multi_, active.easy);
        curl_easy_cleanup(active.easy);
        active.easy = nullptr;
    }
    curl_slist_free_all(active.headers);
    active.headers = nullptr;
}

HttpClient* HttpClient::getInstance()
{
    if (!instance) {
        instance = new HttpClient();
        const unsigned long generation = ++instanceGeneration;
        Director::getInstance()->addPostFrameTask([generation] {
            // The hook outlives its client. After a destroy and a new getInstance() the count is
            // 2, so the hook that captured 1 does nothing and only the new one delivers.
            if (instance && instanceGeneration == generation)
                instance->deliverResponses();
        });
    }
    return instance;
}

void HttpClient::destroyInstance()
{
    // Cleared first, so code that runs while targets are released finds no half-closed client
    // through instance.
    HttpClient* client = std::exchange(instance, nullptr);
    if (!client)
        return;
    client->shutdown();
    client->release();
}

HttpClient::HttpClient() : worker_(std::make_unique<Worker>()) {}

HttpClient::~HttpClient()
{
    // Harmless after destroyInstance(): the worker is already gone and the map is empty.
    shutdown();
}

void HttpClient::shutdown()
{
    // The worker goes first, so nothing it still holds can refer to a released request.
    worker_.reset();
    std::unordered_map<unsigned long, InFlight> dropped;
    // Releasing a target can run its destructor, which may call into this client; by then the
    // member map is already empty.
    dropped.swap(inFlight_);
    dropped.clear();
}

void HttpClient::send(HttpRequest* request)
{
    if (!request) {
        logError("HttpClient::send: no request");
        return;
    }
    if (!worker_) {
        logError("HttpClient::send: the client has shut down; %s dropped", urlForLog(request->getUrl()).c_str());
        return;
    }
    const unsigned long id = nextTransferId_++;
    // Target and selector are taken now, so changing the request's callback later does not
    // redirect this reply. The id ties this entry to its outcome.
    inFlight_[id] = InFlight{request, request->getTarget(), request->getSelector()};

    Transfer transfer;
    transfer.id = id;
    transfer.connectTimeoutMs = static_cast<long>(connectTimeout_.count());
    transfer.totalTimeoutMs = static_cast<long>(totalTimeout_.count());
    transfer.maxResponseSize = maxResponseSize_;
    std::string problem;
    if (!prepareTransfer(*request, transfer, problem)) {
        // Queued rather than called back directly, so the caller of send() is never re-entered.
        worker_->complete(Outcome{id, false, HttpResponse::NoReply, {}, problem});
        return;
    }
    worker_->submit(std::move(transfer));
}

void HttpClient::deliverResponses()
{
    if (!worker_)
        return;
    // A callback may shut the client down; this reference keeps it valid to the end.
    RetainPtr<HttpClient> self(this);
    std::vector<Outcome> outcomes = worker_->takeFinished();
    for (Outcome& outcome : outcomes) {
        auto found = inFlight_.find(outcome.id);
        // Reached when an earlier callback in this batch shut the client down: the entries are
        // gone, and the remaining outcomes are skipped.
        if (found == inFlight_.end())
            continue;
        // Taken out of the map before the callback runs, as that may add or clear entries. The
        // local copy keeps request and target alive until deliver() returns.
        InFlight inFlight = std::move(found->second);
        inFlight_.erase(found);
        deliver(inFlight, outcome);
    }
}

void HttpClient::deliver(InFlight& inFlight, Outcome& outcome)
{
    HttpRequest* request = inFlight.request.get();
    if (!outcome.succeed) {
        log(outcome.tooLarge ? LogLevel::Error : LogLevel::Warning, "HTTP %s %s failed (%ld): %s",
            request->getRequestType() == HttpRequest::Type::Post ? "POST" : "GET",
            urlForLog(request->getUrl()).c_str(), outcome.code, outcome.error.c_str());
    }
    auto* response = new HttpResponse(request);
    response->setSucceed(outcome.succeed);
    response->setResponseCode(outcome.code);
    response->setResponseData(std::move(outcome.data));
    response->setErrorBuffer(outcome.error);
    // Without a target or selector the reply is dropped, though a failure has been logged above.
    if (inFlight.target && inFlight.selector)
        (inFlight.target.get()->*inFlight.selector)(this, response);
    // Gives up the reference from new; a callback that wants the response for longer must retain
    // it.
    response->release();
}

std::size_t HttpClient::finishedCount() const
{
    return worker_ ? worker_->finishedCount() : 0;
}

} // namespace eng
