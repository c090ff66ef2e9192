// page.js -- the page's side of the game: the canvas fitted to the window, the pictures at twice the size
// fetched when a large view needs them, the logs to download (the player's files: player_files.js)
var Module = typeof Module !== 'undefined' ? Module : {};
Module['canvas'] = document.getElementById('canvas');

// The page keeps its aspect inside the free space of the window; the canvas's own pixels are the game's.
function fitCanvas() {
  var box = document.getElementById('screen'), canvas = Module['canvas'];
  var scale = Math.min(box.clientWidth / 800, box.clientHeight / 600);
  if (!(scale > 0)) scale = 1;
  canvas.style.width = Math.floor(800 * scale) + 'px';
  canvas.style.height = Math.floor(600 * scale) + 'px';
  placeGround();
}

// Around the canvas the ground of the game's background goes on: its one period, repeated at the canvas's
// scale and in step with the page's own pattern, behind the whole page and the full screen.
var ground = null;
Module['showGround'] = function (url, width, height, pageX, pageY) {
  ground = {url: url, width: width, height: height, pageX: pageX, pageY: pageY};
  placeGround();
};
function placeGround() {
  if (!ground) return;
  var canvas = Module['canvas'], at = canvas.getBoundingClientRect(), scale = at.width / 800;
  if (!(scale > 0)) return;
  ['body', 'screen'].forEach(function (id) {
    var element = id === 'body' ? document.body : document.getElementById(id), origin = element.getBoundingClientRect();
    element.style.backgroundImage = 'url(' + ground.url + ')';
    element.style.backgroundSize = ground.width * scale + 'px ' + ground.height * scale + 'px';
    element.style.backgroundPosition = (at.left - origin.left + ground.pageX * scale) + 'px ' +
                                       (at.top - origin.top + ground.pageY * scale) + 'px';
    element.style.imageRendering = 'pixelated';
  });
}
fitCanvas();
window.addEventListener('resize', fitCanvas);
document.addEventListener('fullscreenchange', fitCanvas);
Module['canvas'].addEventListener('contextmenu', function (e) { e.preventDefault(); });

// Full screen takes the whole page area with the canvas; outside a click or a key the browser refuses,
// and the next click or key asks again.
Module['fullScreen'] = function (on) {
  if (!on) { if (document.fullscreenElement) document.exitFullscreen(); return; }
  var box = document.getElementById('screen');
  var later = function () {
    document.removeEventListener('pointerdown', later, true);
    document.removeEventListener('keydown', later, true);
    if (!document.fullscreenElement) box.requestFullscreen().catch(function () {});
  };
  box.requestFullscreen().catch(function () {
    document.addEventListener('pointerdown', later, true);
    document.addEventListener('keydown', later, true);
  });
};

// Counted, so that a rest without animation frames can be seen from outside.
Module['animationFrames'] = 0;
var requestFrame = window.requestAnimationFrame.bind(window);
window.requestAnimationFrame = function (callback) {
  Module['animationFrames']++;
  return requestFrame(callback);
};

Module['onFirstFrame'] = function () { Module['firstFrameMs'] = performance.now(); };
Module['onGameEnded'] = function () { document.getElementById('ended').style.display = 'inline'; };

// Fetched into the game's folder; a picture that does not come leaves its twin out, drawn doubled.
var sharpFiles = ['items.bmp', 'boxes.bmp', 'back_1.bmp', 'back_2.bmp', 'back.bmp', 'cards.bmp', 'font.bmp',
                  'kartenfeld.bmp', 'cards_4.bmp', 'suits_4.bmp', 'letters.bmp'];
Module['fetchSharpPictures'] = function () {
  FS.mkdirTree('/game/data/images/2x');
  Promise.all(sharpFiles.map(function (name) {
    return fetch('data/images/2x/' + name)
      .then(function (response) { return response.ok ? response.arrayBuffer() : Promise.reject(response.status); })
      .then(function (bytes) { FS.writeFile('/game/data/images/2x/' + name, new Uint8Array(bytes)); },
            function () {});
  })).then(function () {
    Module['sharpPicturesThere'] = true;
    Module['_webWake']();
  });
};

// All logs of this browser in one text file, oldest first, each under its own name.
document.getElementById('logs').addEventListener('click', function (e) {
  e.preventDefault();
  var folder = '/player/Protokolle', names = [];
  try { names = FS.readdir(folder); } catch (err) {}
  names = names.filter(function (n) { return /^Protokoll_\d+\.txt$/.test(n); })
    .sort(function (a, b) { return parseInt(a.slice(10), 10) - parseInt(b.slice(10), 10); });
  if (names.length === 0) { alert('Noch keine Spielprotokolle. Sie entstehen, wenn SPIELE PROTOKOLLIEREN an ist.'); return; }
  var parts = [];
  names.forEach(function (name) {
    parts.push('=== ' + name + ' ===\r\n');
    parts.push(FS.readFile(folder + '/' + name));
    parts.push('\r\n');
  });
  var link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob(parts, {type: 'text/plain;charset=iso-8859-1'}));
  link.download = 'Bubenwunsch-Protokolle.txt';
  link.click();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
});
