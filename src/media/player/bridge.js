// The page of one movie player: Ruffle on our scheme, driven by the program
// through `zv` (runJavaScript) and answering through the web channel's `host`.
"use strict";

// The web engine does not let fetch() read our scheme, XMLHttpRequest can:
// Ruffle's own fetches (its WebAssembly, the helper movie) go through XHR.
(function routeFetch() {
    const realFetch = window.fetch.bind(window);
    window.fetch = function (input, init) {
        const url = typeof input === "string" ? input : (input && input.url) || String(input);
        if (!url.startsWith("zvplayer:")) return realFetch(input, init);
        return new Promise((resolve, reject) => {
            const xhr = new XMLHttpRequest();
            xhr.open("GET", url);
            xhr.responseType = "arraybuffer";
            xhr.onload = () => {
                if (!xhr.response) return reject(new TypeError("Failed to fetch " + url));
                const type = xhr.getResponseHeader("Content-Type") || "application/octet-stream";
                const response = new Response(xhr.response, { status: 200, headers: { "Content-Type": type } });
                Object.defineProperty(response, "url", { value: url });
                resolve(response);
            };
            xhr.onerror = () => reject(new TypeError("Failed to fetch " + url));
            xhr.send();
        });
    };
})();

window.RufflePlayer = window.RufflePlayer || {};
window.RufflePlayer.config = {
    publicPath: "zvplayer://player/ruffle/",
    polyfills: false,
    autoplay: "on",
    unmuteOverlay: "hidden",
    splashScreen: false,
    preloader: false,
    contextMenu: "off",
    // Ruffle installs the FSCommand handler only with script access and open
    // networking; the program's request filter keeps everything but our scheme out.
    allowScriptAccess: true,
    allowNetworking: "all",
    openUrlMode: "deny",
    warnOnUnsupportedContent: false,
    showSwfDownload: false,
    letterbox: "on",
    logLevel: "error",
    base: "zvplayer://player/",
};

const zv = {
    host: null,        // the program's side of the web channel
    player: null,
    api: null,         // player.ruffle()
    movie: 0,          // number of the movie in play, so late answers of an older one are dropped
    controllable: false,
    helperReady: false,
    loop: false,
    pendingFrame: 0,   // a go-to asked for before the helper arrived
    wantPlay: true,
    last: "",

    ensurePlayer() {
        if (this.player) return;
        this.player = window.RufflePlayer.newest().createPlayer();
        document.body.appendChild(this.player);
        this.api = this.player.ruffle();
        this.player.addEventListener("contextmenu", (e) => e.preventDefault());
        this.api.addFSCommandHandler((command, argument) => {
            if (this.host) this.host.fsCommand(String(command), String(argument ?? ""));
            return true;
        });
    },

    call(name, ...args) {
        try {
            return this.api.callExternalInterface(name, ...args);
        } catch (e) {
            return null;
        }
    },

    async load(url, movie, controllable) {
        this.ensurePlayer();
        this.movie = movie;
        this.controllable = controllable;
        this.helperReady = false;
        this.pendingFrame = 0;
        this.wantPlay = true;
        this.last = "";
        try {
            const response = await fetch(url);
            const data = await response.arrayBuffer();
            const loaded = new Promise((resolve, reject) => {
                const timer = setTimeout(() => reject(new Error("timeout")), 8000);
                this.player.addEventListener("loadedmetadata", () => { clearTimeout(timer); resolve(); }, { once: true });
            });
            await this.api.load({ data: data, swfFileName: "movie.swf", allowScriptAccess: true });
            await loaded;
            if (movie !== this.movie) return;
            const meta = this.api.metadata || {};
            this.host.loaded(movie, meta.numFrames || 0, meta.swfVersion || 0, !!meta.isActionScript3);
            this.report();
        } catch (e) {
            if (movie === this.movie && this.host) this.host.failed(movie, String(e && e.message || e));
        }
    },

    unload() {
        this.movie = -1;
        if (this.player) { this.player.remove(); this.player = null; this.api = null; }
    },

    // The helper registers its callbacks a frame or two after the movie starts.
    checkHelper() {
        if (!this.controllable || this.helperReady || !this.api) return;
        if (typeof this.call("zvTotal") !== "number") return;
        this.helperReady = true;
        this.call("zvLoop", this.loop);
        if (this.pendingFrame > 0) this.call("zvGoto", this.pendingFrame);
        if (this.wantPlay) this.call("zvPlay");
    },

    play() {
        if (!this.api) return;
        this.wantPlay = true;
        this.api.resume();
        if (this.helperReady) this.call("zvPlay");
        this.report();
    },
    stop() {
        if (!this.api) return;
        this.wantPlay = false;
        if (this.helperReady) this.call("zvStop");
        else if (!this.controllable) this.api.suspend();
        this.report();
    },
    gotoFrame(frame) {
        if (!this.api) return;
        this.wantPlay = false;
        if (this.helperReady) this.call("zvGoto", frame);
        else this.pendingFrame = frame;
        this.report();
    },
    setLoop(on) {
        this.loop = !!on;
        if (this.helperReady) this.call("zvLoop", this.loop);
    },

    state() {
        if (!this.api) return { frame: 0, total: 0, playing: false };
        if (this.helperReady) {
            return {
                frame: this.call("zvFrame") || 0,
                total: this.call("zvTotal") || 0,
                playing: !!this.call("zvPlaying") && this.api.isPlaying,
            };
        }
        const meta = this.api.metadata || {};
        return { frame: 0, total: meta.numFrames || 0, playing: this.api.isPlaying && this.wantPlay };
    },

    report() {
        this.checkHelper();
        if (!this.host || this.movie < 0) return;
        const s = this.state();
        const key = [s.frame, s.total, s.playing, this.helperReady].join();
        if (key === this.last) return;
        this.last = key;
        this.host.state(this.movie, s.frame, s.total, s.playing, this.helperReady);
    },
};

window.addEventListener("load", () => {
    new QWebChannel(qt.webChannelTransport, (channel) => {
        zv.host = channel.objects.host;
        setInterval(() => zv.report(), 100);
        zv.host.pageReady();
    });
});
