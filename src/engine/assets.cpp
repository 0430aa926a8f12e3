/*
 * Carries each load from a request through a worker thread and back into a handle the caller
 * already holds. Load makes an entry and queues a Job, Work turns it into a Done, and Poll matches
 * that to its entry, makes the texture or runs the template reader, and marks the handle done. The
 * mutex guards the two queues and the stop flag; the maps and the in-flight count are used without
 * it and so belong to the main thread. A handle therefore changes only inside Poll, and a caller
 * waits for isDone.
 */
#include "engine/assets.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/file_util.h"
#include "engine/log.h"

namespace lumera {
namespace {

// Carries copies of what the worker needs, so that Work does not have to look into entries.
struct Job {
    std::uint64_t ticket = 0;
    std::string reference;
    std::string path;
    bool picture = true;
    int w = 0, h = 0;
    bool forcedFailure = false;
};

// The worker's result: image is filled for a picture, text for a template, and error says why when
// ok is false.
struct Done {
    Job job;
    bool ok = false;
    std::string error;
    RenderDevice::Picture image;
    std::string text;
};

}  // namespace

struct AssetLoader::Impl {
    explicit Impl(RenderDevice& d) : device(d) {}

    // One entry stands for one reference. The ticket ties it to the job that was queued for it,
    // and uses counts the loads not yet given back.
    struct Entry {
        AssetHandlePtr handle;
        int uses = 0;
        std::uint64_t ticket = 0;
    };

    RenderDevice& device;
    std::map<std::string, Entry> entries;
    // Forced failures still to come for each reference; a count that reaches zero is erased.
    std::map<std::string, int> failNext;
    std::map<std::string, TemplateReader> readers;
    // Textures by file and asked size, so that identical pictures share one while any is held.
    std::map<std::string, std::weak_ptr<Texture>> textures;
    // Starts at 1, so the default ticket 0 never belongs to a queued load.
    std::uint64_t nextTicket = 1;
    int inFlight = 0;  // jobs handed to the worker and not yet taken in by Poll

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    std::vector<Done> finished;
    bool stopping = false;
    std::thread worker;

    void Work() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                // The condition is tested before sleeping and after each wake, so a job queued
                // earlier is not missed and a stray wake does no harm.
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                // Stopping is tested before the queue, so jobs still waiting at shutdown are
                // dropped.
                if (stopping) {
                    return;
                }
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            // The lock is already released here, so Load and Poll need not wait while a file is
            // read or decoded.
            Done done{job};
            if (job.forcedFailure) {
                done.error = "load failure forced by a test";
            } else if (job.path.empty()) {
                done.error = "not under the asset folder";
            } else if (job.picture) {
                done.ok = device.ReadPicture(job.path, job.w, job.h, done.image);
                if (!done.ok) {
                    done.error = "cannot decode " + job.path;
                }
            } else {
                done.ok = files::Read(job.path, done.text);
                if (!done.ok) {
                    done.error = "cannot read " + job.path;
                }
            }
            std::lock_guard lock(mutex);
            finished.push_back(std::move(done));
        }
    }

    // A known reference returns its handle whatever the size asked: after a load at 64x64, a call
    // for 128x128 gets the same handle. A failed load is shared too, so a fresh try needs every
    // use released first.
    AssetHandlePtr Load(const AssetLoader& loader, const std::string& reference, bool picture,
                        int w, int h) {
        auto it = entries.find(reference);
        if (it != entries.end()) {
            ++it->second.uses;
            return it->second.handle;
        }
        Entry entry;
        entry.handle = std::make_shared<AssetHandle>();
        entry.handle->reference = reference;
        entry.uses = 1;
        entry.ticket = nextTicket++;
        Job job{entry.ticket, reference, loader.PathOf(reference), picture, w, h, false};
        // Only a newly queued job uses up a forced failure; a call that shares an entry does not.
        if (auto f = failNext.find(reference); f != failNext.end() && f->second > 0) {
            job.forcedFailure = true;
            if (--f->second == 0) {
                failNext.erase(f);
            }
        }
        // Copied out first, because the entry is moved into the map on the next line.
        AssetHandlePtr handle = entry.handle;
        entries.emplace(reference, std::move(entry));
        {
            std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        ++inFlight;
        wake.notify_one();
        return handle;
    }

    // The key holds the size asked for, as in "a.svg@64x32". A load at 0x0 therefore does not
    // share with one that names the same size outright.
    static std::string TextureKey(const std::string& reference, int w, int h) {
        return reference + "@" + std::to_string(w) + "x" + std::to_string(h);
    }

    // The texture of a picture already held under the same key, if any.
    TexturePtr SharedTexture(const std::string& key) {
        auto it = textures.find(key);
        if (it == textures.end()) {
            return nullptr;
        }
        TexturePtr texture = it->second.lock();
        // The map does not keep textures alive; a record whose texture has gone is removed when it
        // is next asked for.
        if (!texture) {
            textures.erase(it);
        }
        return texture;
    }

    // The map gets only a weak pointer, so the returned one must be kept to hold the texture. A
    // failed creation leaves no record.
    TexturePtr MakeTexture(const std::string& key, RenderDevice::Picture& picture) {
        TexturePtr texture = device.CreatePictureTexture(picture);
        if (texture) {
            textures[key] = texture;
        }
        return texture;
    }

    // The longest matching extension wins: for "unit.model.json", a reader for ".model.json" is
    // chosen over one for ".json". Returns null when none matches.
    TemplateReader* ReaderFor(const std::string& reference) {
        TemplateReader* best = nullptr;
        std::size_t bestLength = 0;
        for (auto& [extension, reader] : readers) {
            if (reference.size() >= extension.size() && extension.size() > bestLength &&
                reference.compare(reference.size() - extension.size(), extension.size(),
                                  extension) == 0) {
                best = &reader;
                bestLength = extension.size();
            }
        }
        return best;
    }
};

AssetLoader::AssetLoader(std::string assetRoot, RenderDevice& device)
    : root_(std::move(assetRoot)), impl_(std::make_unique<Impl>(device)) {
    // Started in the constructor's body, when impl_ is complete, since Work uses its members at
    // once.
    impl_->worker = std::thread([this] { impl_->Work(); });
}

// The flag is set under the mutex so the worker cannot miss it between testing and sleeping. The
// join waits for the job in hand, and must come before impl_ is freed.
AssetLoader::~AssetLoader() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    impl_->worker.join();
}

// Joining an absolute path would replace root_ altogether, so such references are refused. Any
// ".." part is refused as well, even in "a/../b", which would stay inside. The file need not
// exist.
std::string AssetLoader::PathOf(const std::string& reference) const {
    std::filesystem::path rel(reference);
    if (reference.empty() || rel.is_absolute() || rel.has_root_name()) {
        return {};
    }
    for (const auto& part : rel) {
        if (part == "..") {
            return {};
        }
    }
    return (std::filesystem::path(root_) / rel).string();
}

AssetHandlePtr AssetLoader::LoadSpriteAsync(const std::string& reference, int width, int height) {
    return impl_->Load(*this, reference, true, width, height);
}

AssetHandlePtr AssetLoader::LoadTemplateAsync(const std::string& reference) {
    return impl_->Load(*this, reference, false, 0, 0);
}

void AssetLoader::Release(const AssetHandlePtr& handle) {
    if (!handle) {
        return;
    }
    auto it = impl_->entries.find(handle->reference);
    // The handle is compared as well as the reference, so an old handle cannot take a use from a
    // newer entry of the same name.
    if (it == impl_->entries.end() || it->second.handle != handle) {
        log::Warning("Asset '" + handle->reference + "' released more often than loaded");
        return;
    }
    if (--it->second.uses <= 0) {
        // A load still on its way is dropped when it arrives.
        impl_->entries.erase(it);
    }
}

int AssetLoader::useCount(const std::string& reference) const {
    auto it = impl_->entries.find(reference);
    return it == impl_->entries.end() ? 0 : it->second.uses;
}

// Includes loads released on the way, until Poll takes in their results.
int AssetLoader::pendingCount() const {
    return impl_->inFlight;
}

// Counts entries that are still loading or have failed, not just the finished ones.
int AssetLoader::loadedCount() const {
    return static_cast<int>(impl_->entries.size());
}

// Reads and decodes on the calling thread and makes no entry, so there is nothing to Release: the
// returned sprite itself holds the texture. It shares textures with the asynchronous loads through
// the same key.
SpritePtr AssetLoader::LoadSpriteNow(const std::string& reference, int width, int height) {
    const std::string key = Impl::TextureKey(reference, width, height);
    TexturePtr texture = impl_->SharedTexture(key);
    if (!texture) {
        std::string path = PathOf(reference);
        RenderDevice::Picture picture;
        if (path.empty() || !impl_->device.ReadPicture(path, width, height, picture)) {
            log::Warning("Cannot load picture '" + reference + "'");
            return nullptr;
        }
        texture = impl_->MakeTexture(key, picture);
    }
    if (!texture) {
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->key = reference;
    return sprite;
}

// A second reader for the same extension replaces the first.
void AssetLoader::RegisterTemplateReader(const std::string& extension, TemplateReader reader) {
    impl_->readers[extension] = std::move(reader);
}

// Sets the count rather than adding to it; zero or less clears it.
void AssetLoader::FailNext(const std::string& reference, int times) {
    if (times > 0) {
        impl_->failNext[reference] = times;
    } else {
        impl_->failNext.erase(reference);
    }
}

void AssetLoader::Poll() {
    std::vector<Done> done;
    {
        std::lock_guard lock(impl_->mutex);
        // Taking the whole list in one swap keeps the lock short, so the worker can go on while
        // textures are made and templates are read.
        done.swap(impl_->finished);
    }
    // Lowered for the whole batch, including results that are skipped below.
    impl_->inFlight -= static_cast<int>(done.size());
    for (Done& d : done) {
        auto it = impl_->entries.find(d.job.reference);
        // The ticket sorts out a release followed by a new load: if ticket 1 is released and the
        // reference is loaded again as ticket 2, result 1 is skipped and result 2 fills the
        // handle.
        if (it == impl_->entries.end() || it->second.ticket != d.job.ticket) {
            continue;  // released before it arrived
        }
        AssetHandle& h = *it->second.handle;
        std::string error = d.error;
        if (d.ok && d.job.picture) {
            const std::string key = Impl::TextureKey(d.job.reference, d.job.w, d.job.h);
            auto sprite = std::make_shared<Sprite>();
            // Looked up first because LoadSpriteNow may have made the same texture since the job
            // was queued.
            sprite->texture = impl_->SharedTexture(key);
            if (!sprite->texture) {
                sprite->texture = impl_->MakeTexture(key, d.image);
            }
            sprite->key = d.job.reference;
            if (sprite->texture) {
                h.sprite = std::move(sprite);
            } else {
                error = "cannot make a texture";
            }
        } else if (d.ok) {
            if (TemplateReader* reader = impl_->ReaderFor(d.job.reference)) {
                // A reader's exception becomes the error text of this one handle, and the
                // remaining results are still handled.
                try {
                    h.objectTemplate = (*reader)(d.job.reference, d.text, error);
                } catch (const std::exception& e) {
                    error = e.what();
                }
                if (!h.objectTemplate && error.empty()) {
                    error = "unreadable template";
                }
            } else {
                error = "no reader for this kind of file";
            }
        }
        // Success is judged by what the handle now holds. A reader that returns a template and
        // also sets error counts as a success, and its text is dropped.
        bool ok = h.sprite || h.objectTemplate;
        h.status = ok ? AssetStatus::Succeeded : AssetStatus::Failed;
        h.error = ok ? std::string() : error;
        h.isDone = true;
        if (!ok) {
            log::Warning("Asset '" + d.job.reference + "' failed to load: " + error);
        }
    }
}

}  // namespace lumera
