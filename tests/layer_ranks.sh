# layer_ranks.sh -- the rank of each source folder, from the platform's core at the bottom to the loop on top,
# for layers.sh and layer_calls.sh. At the bottom lies the platform's own core; the backends (SDL, the browser,
# the tests' headless one) stand on it side by side. The texts, the rules of the card game and the computer's
# strategies lie just above, so that they can run without the rest of the game. The views' seam (views/view.h,
# the record of functions every view fills) lies under the game and the screens, which call through it; each
# view's folder lies above the screens, whose pieces it draws with, side by side with the other views: none
# includes another. Only the loop above them all chooses one. A folder inside another not named here has its
# rank.
rank() {                                        # the rank of folder $1 into $rank, -1 for none; its name into $named
    local folder=$1
    while :; do
        named=$folder
        case $folder in
        platform) rank=0 ;; platform/sdl | platform/web | platform/headless) rank=1 ;; text) rank=2 ;;
        game/rules) rank=3 ;; game/strategies) rank=4 ;; store) rank=5 ;; gfx) rank=6 ;;
        ui) rank=7 ;; views) rank=8 ;; game) rank=9 ;; screens) rank=10 ;;
        views/classic | views/neu) rank=11 ;; shell) rank=12 ;;
        */*) folder=${folder%/*}; continue ;;
        *) rank=-1 ;;
        esac
        return
    done
}
