// The loader in a function of its own, so that its factory, createProgram,
// is no name of the page's window (it closes in hand_loader.js).
(function () {
