// sound_web.cpp -- sounds through the browser's Web Audio: each file fetched and decoded once, one voice per
// sound so a new request restarts it; audio starts with the player's first click or key, as browsers ask
#include <emscripten.h>

#include "platform/sound_device.h"

EM_JS(void, webOpenAudio, (), {
    if (Module['audio']) return;
    var AudioContext = window['AudioContext'] || window['webkitAudioContext'];
    var audio = Module['audio'] = {context: AudioContext ? new AudioContext() : null, buffers: [], loading: [],
                                   voices: [], last: 0, requested: [], timer: 0};
    if (!audio.context) return;
    // A running audio context keeps the browser's audio thread busy even in silence, also while the game
    // rests and runs no frames: four seconds after the last sound it is suspended, the next one resumes it.
    audio.quieten = function() {
        audio.timer = 0;
        if (audio.context.state !== 'running') return;
        var busy = audio.voices.some(function(voice) { return voice; });
        var wait = busy ? 1000 : audio.last + 4000 - performance.now();
        if (wait > 0) audio.timer = setTimeout(audio.quieten, wait);
        else audio.context.suspend();
    };
    audio.context.onstatechange = function() { if (!audio.timer) audio.quieten(); };
    var unlock = function() {
        if (audio.context.state !== 'suspended') return;
        audio.context.resume();
        ['pointerdown', 'keydown', 'touchend'].forEach(function(type) { document.removeEventListener(type, unlock, true); });
    };
    ['pointerdown', 'keydown', 'touchend'].forEach(function(type) { document.addEventListener(type, unlock, true); });
});

// A file that did not come or does not decode is fetched again at its next request.
EM_JS(void, webFetchSound, (int id, const char* alias), {
    var audio = Module['audio'];
    if (!audio || !audio.context || audio.buffers[id] || audio.loading[id]) return;
    audio.loading[id] = true;
    fetch('data/sounds/' + UTF8ToString(alias) + '.wav')
        .then(function(response) { return response.ok ? response.arrayBuffer() : Promise.reject(response.status); })
        .then(function(bytes) { return audio.context.decodeAudioData(bytes); })
        .then(function(buffer) { audio.buffers[id] = buffer; audio.loading[id] = false; },
              function() { audio.loading[id] = false; });
});

EM_JS(void, webPlaySound, (int id), {
    var audio = Module['audio'];
    if (!audio) return;
    audio.requested.push(id);
    if (!audio.context || !audio.buffers[id]) return;
    var old = audio.voices[id];
    if (old) { old.onended = null; try { old.stop(); } catch (e) {} }
    if (audio.context.state === 'suspended') audio.context.resume();
    var voice = audio.context.createBufferSource();
    voice.buffer = audio.buffers[id];
    voice.connect(audio.context.destination);
    voice.onended = function() { if (audio.voices[id] === voice) audio.voices[id] = null; };
    voice.start(0);
    audio.voices[id] = voice;
    audio.last = performance.now();
    if (!audio.timer) audio.quieten();
});

void preloadSound() {
    webOpenAudio();
    for (int id = 1; id <= SoundCount; id++) webFetchSound(id, soundTable[id].alias.c_str());
}

void startSound(int n) {
    if (n < 1 || n > SoundCount) return;
    preloadSound();                             // a sound missing so far is asked for again
    webPlaySound(n);
}

void quietenSound() {}                         // the page's own timer does it, frames or not
void resetSound() {}
