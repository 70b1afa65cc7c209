// The page build finds its content where --preload-file puts it (cmake/Web.cmake).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
    ENV['ZW_CONTENT_DIR'] = '/content';
});
