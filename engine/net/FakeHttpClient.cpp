/*
 * Answers requests from canned responses. Get only logs and parks a request; Poll goes through the
 * parked ones in order, checks holds, then the URL's queue, then the default, and passes the
 * chosen pairs to Deliver. Since callbacks run nowhere else, a test decides when an answer
 * arrives.
 */
#include "engine/net/FakeHttpClient.h"

namespace eng {

int FakeHttpClient::Get(const std::string& url, double timeoutSeconds, Callback done) {
    Request request{nextId_++, url, timeoutSeconds};
    // The log takes a copy because the request itself moves into pending_, whose entries go away
    // once answered.
    requests_.push_back(request);
    pending_.push_back({std::move(request), std::move(done)});
    return requests_.back().id;
}

void FakeHttpClient::Poll() {
    if (holdAll_) return;
    // Pick the answers first: callbacks may issue new requests.
    std::vector<std::pair<Callback, HttpResponse>> ready;
    for (auto it = pending_.begin(); it != pending_.end();) {
        const std::string& url = it->request.url;
        if (held_.count(url)) {
            ++it;
            continue;
        }
        auto queue = queued_.find(url);
        if (queue != queued_.end() && !queue->second.empty()) {
            // A queued response is used up: with two requests for one URL and one response queued,
            // the first gets it and the second falls to the default or waits.
            ready.emplace_back(std::move(it->done), std::move(queue->second.front()));
            queue->second.pop_front();
        } else if (default_) {
            ready.emplace_back(std::move(it->done), *default_);
        } else {
            ++it;
            continue;
        }
        it = pending_.erase(it);
    }
    // Answered requests have left pending_ by now, so a callback sees InFlight without them, and a
    // Get it makes waits for the next Poll.
    Deliver(ready);
}

int FakeHttpClient::InFlight() const { return static_cast<int>(pending_.size()); }

void FakeHttpClient::QueueResponse(const std::string& url, HttpResponse response) {
    queued_[url].push_back(std::move(response));
}

void FakeHttpClient::SetDefaultResponse(std::optional<HttpResponse> response) {
    default_ = std::move(response);
}

void FakeHttpClient::Hold(const std::string& url) { held_.insert(url); }

void FakeHttpClient::Release(const std::string& url) { held_.erase(url); }

void FakeHttpClient::HoldAll(bool hold) { holdAll_ = hold; }

HttpResponse FakeHttpClient::Ok(std::vector<std::pair<std::string, std::string>> headers,
                                std::string body, long status) {
    HttpResponse r;
    r.ok = true;
    r.status = status;
    r.body = std::move(body);
    r.headers = std::move(headers);
    return r;
}

HttpResponse FakeHttpClient::Failure(std::string error, long status) {
    HttpResponse r;
    r.ok = false;
    r.status = status;
    r.error = std::move(error);
    return r;
}

} // namespace eng
