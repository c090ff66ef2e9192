# layer_ranks.sh -- the rank of each source folder, from the platform's core at the bottom to the loop on top,
# for layers.sh and layer_calls.sh. At the bottom lies the platform's own core; the backends (SDL, the browser,
# the tests' headless one) stand on it side by side. The texts, the rules of the card game and the computer's
# strategies lie just above, so that they can run without the rest of the game; a folder inside another not
# named here has its rank.
rank() {                                        # the rank of folder $1 into $rank, -1 for none; its name into $named
    local folder=$1
    while :; do
        named=$folder
        case $folder in
        platform) rank=0 ;; platform/sdl | platform/web | platform/headless) rank=1 ;; text) rank=2 ;;
        game/rules) rank=3 ;; game/strategies) rank=4 ;; store) rank=5 ;; gfx) rank=6 ;;
        ui) rank=7 ;; game) rank=8 ;; screens) rank=9 ;; shell) rank=10 ;;
        */*) folder=${folder%/*}; continue ;;
        *) rank=-1 ;;
        esac
        return
    done
}
